// The board's costs: one frame of the largest level, starting a level, and a whole level played headless
// by the greedy bot (reported as game seconds per wall second).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "game/GameSetup.h"
#include "game/component/level/Level.h"
#include "game/component/level/LevelFile.h"
#include "game/tools/PlayBot.h"

namespace {

namespace fs = std::filesystem;

// The shipped level with the most screws; without shipped levels, the biggest test fixture.
fs::path LargestLevel() {
    fs::path best;
    int most = -1;
    const fs::path here = fs::path(__FILE__).parent_path();
    for (const fs::path& dir :
         {fs::path(PINFALL_ASSETS_DIR) / "levels", here.parent_path() / "tests/fixtures/levels"}) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            if (e.path().extension() != ".json") continue;
            nGame::nGameComponent::nLevel::LevelRecord rec;
            std::string error;
            if (!nGame::nGameComponent::nLevel::LoadLevelFile(e.path(), rec, error)) continue;
            if (const int n = nGame::nGameComponent::nLevel::CountScrews(rec); n > most) {
                most = n;
                best = e.path();
            }
        }
        if (most >= 0) break;
    }
    return best;
}

const fs::path& Level() {
    static const fs::path level = LargestLevel();
    return level;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool Live(engine::World& w) {
    return nGame::nGameComponent::nLevel::Level::gInstance(w) != nullptr;
}

// Boots as the headless driver does (without ads) and steps to the first frame of play.
std::unique_ptr<engine::World> Started(const fs::path& level) {
    nGame::StartOptions start;
    start.world.assetsDir = PINFALL_ASSETS_DIR;
    start.world.clock = std::make_shared<engine::ManualUtcClock>();
    start.game.levelFile = level;
    auto w = nGame::StartGame(std::move(start));
    for (int i = 0; i < 120 && !Live(*w); ++i) w->StepFrames(1);
    return w;
}

void BM_FrameOfLargestLevel(benchmark::State& state) {
    if (Level().empty()) return state.SkipWithError("no level file found");
    auto w = Started(Level());
    if (!Live(*w)) return state.SkipWithError("the level did not start");
    w->StepFrames(60);
    for (auto _ : state) w->StepFrames(1);
    state.SetLabel(Level().filename().string());
}
BENCHMARK(BM_FrameOfLargestLevel);

void BM_LoadAndStartLevel(benchmark::State& state) {
    if (Level().empty()) return state.SkipWithError("no level file found");
    for (auto _ : state) {
        auto w = Started(Level());
        benchmark::DoNotOptimize(w.get());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAndStartLevel)->Unit(benchmark::kMillisecond);

void BM_GreedyBotPlaysLevel(benchmark::State& state) {
    if (Level().empty()) return state.SkipWithError("no level file found");
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    long frames = 0;
    for (auto _ : state) {
        auto w = Started(Level());
        nGame::nTools::BotPacer bot(nGame::nTools::PlayBot::Create("greedy"));
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadCpuSeconds();
        const double g0 = w->GetTime().GetTime();
        for (int frame = 0; frame < 60 * 300 && nGame::GetPlayResult(*w) == nGame::PlayResult::None;
             ++frame) {
            bot.BeforeFrame(*w);
            w->StepFrames(1);
            ++frames;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpuSeconds += ThreadCpuSeconds() - c0;
        gameSeconds += w->GetTime().GetTime() - g0;
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    // On a shared machine the wall clock also counts time spent waiting for a core; the thread's CPU
    // time is what the frame costs on a core of its own.
    state.counters["wall_us_per_frame"] = frames > 0 ? wallSeconds / static_cast<double>(frames) * 1e6 : 0;
    state.counters["cpu_us_per_frame"] = frames > 0 ? cpuSeconds / static_cast<double>(frames) * 1e6 : 0;
}
BENCHMARK(BM_GreedyBotPlaysLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
