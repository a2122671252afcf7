#include "game/tools/BoardRun.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/screw/Screw.h"
#include "game/controller/HoleSlotParent.h"
#include "game/tools/PlayBot.h"

namespace nGame::nTools {

namespace {

// Counts the screws that pass through the holding row and how full it gets.
class HoldingWatch {
public:
    void AfterFrame(engine::World& world, BoardRunStats& stats) {
        auto* row = nController::HoleSlotParent::gInstance(world);
        if (!row) return;
        int taken = 0;
        for (auto& w : row->slots) {
            auto* slot = w.Get();
            if (!slot || slot->IsEmpty()) continue;
            ++taken;
            // A screw visits the row at most once (board, row, box), so each one seen counts once.
            // A row holds a handful of screws and a level a few dozen: a plain list beats a tree here.
            const void* screw = slot->screw.Get();
            if (std::find(_seen.begin(), _seen.end(), screw) == _seen.end()) {
                _seen.push_back(screw);
                ++stats.parked;
            }
        }
        stats.peakHolding = std::max(stats.peakHolding, taken);
        _takenFrames += taken;
        ++_frames;
        stats.meanHolding = static_cast<double>(_takenFrames) / static_cast<double>(_frames);
    }

private:
    std::vector<const void*> _seen;
    long _takenFrames = 0, _frames = 0;
};

}  // namespace

BoardRunStats RunBoard(engine::World& world, long maxFrames, const BeforeFrame& beforeFrame,
                       const std::function<bool()>& stop, const RunFinished& finished) {
    BoardRunStats stats;
    HoldingWatch watch;
    // The limit is held against the world's own frame count, so frames stepped before this call
    // use up part of it.
    while (world.GetTime().GetFrameCount() < maxFrames && !(stop && stop())) {
        if (beforeFrame) beforeFrame(world);
        world.StepFrames(1);
        // The result is still the one from the frame before, so the frame that decides the round
        // is sampled too. Frames that `finished` lets run after that are not, which keeps them out
        // of the mean.
        if (stats.result == PlayResult::None) watch.AfterFrame(world, stats);
        stats.result = GetPlayResult(world);
        if (finished ? finished(world, stats.result) : stats.result != PlayResult::None) break;
    }
    stats.frames = world.GetTime().GetFrameCount();
    stats.gameSeconds = std::round(world.GetTime().GetTime() * 1000.0) / 1000.0;
    return stats;
}

BoardRunStats ProbeLevel(std::shared_ptr<const nGameComponent::nLevel::LevelRecord> record,
                         const ProbeOptions& o) {
    engine::Logger log;
    StartOptions start = HeadlessStartOptions(o.assetsDir, o.seed, &log, o.level);
    start.game.levelRecord = std::move(record);
    std::unique_ptr<engine::World> world = StartGame(std::move(start));
    BotPacer bot(o.bot ? o.bot() : PlayBot::WithNoise(PlayBot::Create("greedy"), o.noise, o.botSeed));
    const long maxFrames = static_cast<long>(o.maxSeconds * 60.0 + 0.5);
    int taps = 0;
    BoardRunStats stats = RunBoard(
        *world, maxFrames, [&](engine::World& w) { taps += bot.BeforeFrame(w).has_value(); }, o.stop);
    stats.taps = taps;
    return stats;
}

}  // namespace nGame::nTools
