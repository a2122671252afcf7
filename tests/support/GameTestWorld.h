#pragma once
// A headless game world for board tests: an in-memory store, a captured log, a manual wall clock and a
// fixed seed. It registers the game on one level file, boots "DirectBoot" and steps until the level has
// started. Taps go through the main camera and the input queue, so the real input path runs.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/UtcClock.h"
#include "game/GameSetup.h"
#include "game/component/level/LevelData.h"

namespace nGame::nGameComponent::nScrew {
class Screw;
}
namespace nGame::nGameComponent::nLevel {
class Level;
}
namespace nGame::nController {
class GameLogic;
class HoleSlotParent;
class BoxesParent;
}  // namespace nGame::nController
namespace nGame::nUI {
class PopupWin;
class PopupLose;
}  // namespace nGame::nUI

namespace pinfall::test {

class GameTestWorld {
public:
    using Screw = nGame::nGameComponent::nScrew::Screw;
    static constexpr uint64_t kSeed = 0x5EED;

    // Boots on `levelFile` (fails the running test when the level does not start within 2 s).
    explicit GameTestWorld(const std::filesystem::path& levelFile, uint64_t seed = kSeed);
    ~GameTestWorld();
    GameTestWorld(const GameTestWorld&) = delete;
    GameTestWorld& operator=(const GameTestWorld&) = delete;

    // A fixture of tests/fixtures/levels by file stem, e.g. Fixture("one_box").
    static std::filesystem::path Fixture(const std::string& stem);
    // Writes a level built in code to a fresh temporary file and returns its path.
    static std::filesystem::path WriteLevel(const nGame::nGameComponent::nLevel::LevelRecord& level,
                                            const std::string& stem);

    engine::World& World() { return *_world; }
    bool Started() const { return _started; }

    // --- time ---
    void Step(int frames = 1);
    void StepSeconds(double seconds);
    // Steps until `done` holds (checked after each frame); false when `maxFrames` ran out first.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);
    long Frame() const;
    double Time() const;

    // --- input ---
    // Queues a tap at a world point and runs the frame that handles it.
    void TapWorld(engine::Vec2 point);
    void TapScrew(Screw* screw);
    // Plays with a bot ("greedy" or "random") until the level is won or lost, or `maxSeconds` ran out.
    nGame::PlayResult RunBot(const std::string& kind, double maxSeconds = 120);

    // --- the board ---
    // The live screw made from the level file's screw record `id` (null when it is inactive or unknown).
    Screw* ScrewById(const std::string& id) const;
    Screw* FindScrew(const std::string& nodeName) const;
    Screw* FindScrew(const std::function<bool(Screw&)>& match) const;
    nGame::nGameComponent::nLevel::Level* Level() const;
    nGame::nController::GameLogic* Logic() const;
    nGame::nController::HoleSlotParent* Row() const;
    nGame::nController::BoxesParent* Queue() const;
    nGame::nUI::PopupWin* Win() const;
    nGame::nUI::PopupLose* Lose() const;
    const nGame::nGameComponent::nLevel::LevelRecord& Record() const { return _record; }

    // --- the log ---
    // A mark to read the log from; lines written later have indices at or above it.
    size_t LogMark() const;
    std::vector<std::string> LogSince(size_t mark = 0) const;
    int CountLog(const std::string& message, size_t mark = 0) const;
    // Frame / game time of the first line equal to `message` at or after `mark`; nothing if absent.
    std::optional<long> FrameOfLog(const std::string& message, size_t mark = 0) const;
    std::optional<double> TimeOfLog(const std::string& message, size_t mark = 0) const;
    // Every captured line as "frame<TAB>message", for comparing whole runs.
    std::vector<std::string> Transcript() const;

private:
    const engine::LogLine* FindLog(const std::string& message, size_t mark) const;

    engine::Logger _log;
    std::shared_ptr<engine::ManualUtcClock> _clock;
    std::unique_ptr<engine::World> _world;
    nGame::nGameComponent::nLevel::LevelRecord _record;
    std::vector<std::string> _activeIds;  // screw ids in start-up (hierarchy) order
    bool _started = false;
};

}  // namespace pinfall::test
