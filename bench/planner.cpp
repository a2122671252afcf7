// The planner's costs: its search for a winning line on the opening board of a level (the board read once,
// off the real one), and a whole level played by each player, on levels 12 and 198 (hard ones the
// lookahead planners find hard, and one only the whole-line search wins).
#include "game/tools/Planner.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "game/GameSetup.h"
#include "game/component/level/Level.h"
#include "game/tools/PlannerView.h"
#include "game/tools/PlayBot.h"
#include "game/tools/Players.h"

namespace {

namespace fs = std::filesystem;

// The file name contains a space: level 12 resolves to "levels/level 12.json" under the assets
// directory.
fs::path LevelFile(int n) {
    return fs::path(PINFALL_ASSETS_DIR) / "levels" / ("level " + std::to_string(n) + ".json");
}

// Steps the new game until ReadOpenings yields a result, for at most 600 frames. The world comes
// back even when that limit runs out, so a caller that needs a readable board has to check for one
// itself, as the search benchmark does with its view.
std::unique_ptr<engine::World> Started(int level) {
    nGame::StartOptions start;
    start.world.assetsDir = PINFALL_ASSETS_DIR;
    start.world.clock = std::make_shared<engine::ManualUtcClock>();
    start.game.levelFile = LevelFile(level);
    auto w = nGame::StartGame(std::move(start));
    for (int i = 0; i < 600 && !nGame::nTools::ReadOpenings(*w, 0); ++i) w->StepFrames(1);
    return w;
}

void BM_SearchFromTheOpeningBoard(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    if (!fs::exists(LevelFile(level))) return state.SkipWithError("no such level file");
    auto w = Started(level);
    const auto view = nGame::nTools::PlannerView::Read(*w);
    if (!view) return state.SkipWithError("the level did not start");
    long nodes = 0;
    bool won = false;
    for (auto _ : state) {
        const auto line =
            nGame::nTools::Planner::FindSafestWin(view->board, nGame::nTools::kPlannerNodesPerTap);
        // Overwritten on each pass, not summed, so the counter and label below describe the last
        // search.
        nodes = line.nodes;
        won = line.won;
        benchmark::DoNotOptimize(line.taps.data());
    }
    state.counters["boards"] = static_cast<double>(nodes);
    state.SetLabel(won ? "a line found" : "none found");
}
BENCHMARK(BM_SearchFromTheOpeningBoard)->Arg(12)->Arg(198)->Unit(benchmark::kMicrosecond);

void BM_PlayerPlaysLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const auto& kind = nGame::nTools::PlayerKinds()[static_cast<size_t>(state.range(1))];
    if (!fs::exists(LevelFile(level))) return state.SkipWithError("no such level file");
    int wins = 0, plays = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = Started(level);
        state.ResumeTiming();
        // The play numbers 1, 2, 3 and so on go in as the second argument. Creating the player is
        // timed; building its world is not.
        nGame::nTools::BotPacer player(nGame::nTools::CreatePlayer(kind, static_cast<uint64_t>(plays) + 1));
        // Gives up after 60 * 300 = 18000 frames; such a play still counts in plays but not in
        // wins.
        for (int frame = 0; frame < 60 * 300 && nGame::GetPlayResult(*w) == nGame::PlayResult::None;
             ++frame) {
            player.BeforeFrame(*w);
            w->StepFrames(1);
        }
        wins += nGame::GetPlayResult(*w) == nGame::PlayResult::Win;
        ++plays;
        state.PauseTiming();
        // Destroyed here while the timer is stopped; left to the end of the scope, the teardown
        // would be timed.
        w.reset();
        state.ResumeTiming();
    }
    state.counters["won"] = plays > 0 ? static_cast<double>(wins) / plays : 0;
    state.SetLabel(kind.name);
}
// Two levels by five player indexes make ten runs, so PlayerKinds must hold at least five entries.
BENCHMARK(BM_PlayerPlaysLevel)->ArgsProduct({{12, 198}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
