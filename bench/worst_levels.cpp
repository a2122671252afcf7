// The costliest levels the loader accepts: bars of the costliest shapes stacked on a spot up to the
// stacking limits, in one layer and across layers, every bar swinging on one screw. Reported as CPU
// seconds per game second (at or under 1 plays at real time on one core), headless.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/time/UtcClock.h"
#include "game/GameSetup.h"
#include "game/component/level/Level.h"
#include "game/component/level/LevelFile.h"
#include "tests/game/board/BoardLevels.h"

namespace {

namespace fs = std::filesystem;
using nGame::nGameComponent::nLevel::LevelLimits;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// args: sprite index, bars of one layer on a spot, layers, spots
const char* const kSprites[] = {"board/bar_cross", "board/bar_L", "board/bar_T", "board/bar_7"};

void BM_WorstLegalLevel(benchmark::State& state) {
    const std::string sprite = kSprites[state.range(0)];
    const auto level =
        pinfall::test::StackedLevel(sprite, static_cast<int>(state.range(1)),
                                    static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
    const fs::path file =
        fs::temp_directory_path() / ("pinfall-worst-" + std::to_string(::getpid()) + ".json");
    std::string error;
    if (!nGame::nGameComponent::nLevel::SaveLevelFile(file, level, error))
        return state.SkipWithError(error.c_str());
    double cpu = 0, game = 0;
    for (auto _ : state) {
        nGame::StartOptions start;
        start.world.assetsDir = PINFALL_ASSETS_DIR;
        start.world.clock = std::make_shared<engine::ManualUtcClock>();
        start.game.levelFile = file;
        auto w = nGame::StartGame(std::move(start));
        for (int i = 0; i < 120 && !nGame::nGameComponent::nLevel::Level::gInstance(*w); ++i)
            w->StepFrames(1);
        if (!nGame::nGameComponent::nLevel::Level::gInstance(*w))
            return state.SkipWithError("the level was refused");
        const double c0 = ThreadCpuSeconds(), g0 = w->GetTime().GetTime();
        w->StepFrames(600);  // ten seconds of swinging bars
        cpu += ThreadCpuSeconds() - c0;
        game += w->GetTime().GetTime() - g0;
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    fs::remove(file);
    state.counters["cpu_s_per_game_s"] = game > 0 ? cpu / game : 0;
    state.SetLabel(sprite.substr(6) + ", " + std::to_string(state.range(1)) + " a layer x " +
                   std::to_string(state.range(2)) + " layers x " + std::to_string(state.range(3)) + " spots");
}
// In one layer: the per-layer limit on 12 spots; across layers: the whole-level limit on 4 spots.
BENCHMARK(BM_WorstLegalLevel)
    ->Args({0, LevelLimits::kMaxStackedBarsInLayer, 1, 12})
    ->Args({1, LevelLimits::kMaxStackedBarsInLayer, 1, 12})
    ->Args({0, LevelLimits::kMaxStackedBarsInLayer,
            LevelLimits::kMaxStackedBars / LevelLimits::kMaxStackedBarsInLayer, 4})
    ->Args({1, LevelLimits::kMaxStackedBarsInLayer,
            LevelLimits::kMaxStackedBars / LevelLimits::kMaxStackedBarsInLayer, 4})
    ->Args({2, 1, LevelLimits::kMaxStackedBars, 4})
    ->Args({0, 1, LevelLimits::kMaxStackedBars, 4})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
