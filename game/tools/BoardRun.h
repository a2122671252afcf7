#pragma once
// Plays a running game to the end of its round, frame by frame: the one play loop of the headless
// driver, the validator, the level generator's probes and the difficulty runs.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "game/GameSetup.h"
#include "game/component/level/LevelData.h"

namespace engine {
class World;
}

namespace nGame::nTools {

class PlayBot;

struct BoardRunStats {
    PlayResult result = PlayResult::None;  // None: the time ran out, or the run was stopped
    int taps = 0;                          // counted by the probe; a driver counts its own
    long frames = 0;
    double gameSeconds = 0;  // rounded to milliseconds
    int parked = 0;          // screws that went through the holding row
    int peakHolding = 0;     // the most holding slots taken at once
    double meanHolding = 0;  // holding slots taken, on average over the frames played
};

// Called before each frame (to tap).
using BeforeFrame = std::function<void(engine::World&)>;
// Asked after each frame with the round's result: true ends the run. Unset: the run ends with the round.
using RunFinished = std::function<bool(engine::World&, PlayResult)>;

// Steps `world` until `finished` says so, `maxFrames` frames have passed in all, or `stop` says so (asked
// once a frame).
BoardRunStats RunBoard(engine::World& world, long maxFrames, const BeforeFrame& beforeFrame,
                       const std::function<bool()>& stop = {}, const RunFinished& finished = {});

// A level in memory played headless as `pinfall validate` plays level `level`: a new player, the same
// start-up, the greedy bot (with `noise`, see PlayBot::WithNoise).
struct ProbeOptions {
    std::filesystem::path assetsDir;
    int level = 1;
    uint64_t seed = 1;  // the game's generator, as validate's --seed
    double noise = 0;
    uint64_t botSeed = 0;
    double maxSeconds = 600;
    std::function<bool()> stop;
    // Another player in place of the greedy bot (noise is then left to it).
    std::function<std::unique_ptr<PlayBot>()> bot;
};
BoardRunStats ProbeLevel(std::shared_ptr<const nGameComponent::nLevel::LevelRecord> record,
                         const ProbeOptions& options);

}  // namespace nGame::nTools
