/*
 * Runs a real game world inside a test, with the constructor doing all the start-up work and the
 * other methods driving or reading the result. The level file is read twice: once here into the
 * record, to learn the screw ids, and once by the game itself. After that, game time moves only
 * through Step, which taps, waits and bot play all go through. Board lookups ask the world afresh
 * on each call, and log queries read the lines captured since before the world was built.
 */
#include "tests/support/GameTestWorld.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include "engine/scene/SceneManager.h"
#include "game/component/level/Level.h"
#include "game/component/level/LevelFile.h"
#include "game/component/screw/Screw.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameLogic.h"
#include "game/controller/HoleSlotParent.h"
#include "game/tools/PlayBot.h"
#include "game/ui/PopupLose.h"
#include "game/ui/PopupWin.h"

namespace pinfall::test {

namespace fs = std::filesystem;
using nGame::nGameComponent::nLevel::Level;

namespace {
Level* LiveLevelOf(engine::World& w) {
    return Level::gInstance(w);
}
}  // namespace

GameTestWorld::GameTestWorld(const fs::path& levelFile, uint64_t seed)
    : _clock(std::make_shared<engine::ManualUtcClock>()) {
    // Capture is switched on before the world exists, so lines logged during start-up are kept and
    // a mark of 0 covers the whole run.
    _log.EnableCapture(true);
    std::string error;
    // ADD_FAILURE marks the test as failed but does not leave the constructor, so the world is
    // still built after a load error.
    if (!nGame::nGameComponent::nLevel::LoadLevelFile(levelFile, _record, error)) ADD_FAILURE() << error;
    // Collects ids in file order, skipping a screw when it, its bar or its layer is inactive.
    // ScrewById matches this list by index with the level's own screws, so both must keep the same
    // order: for screws a, b (inactive), c the list is a, c, and c has index 1.
    for (const auto& l : _record.layers)
        for (const auto& b : l.bars)
            for (const auto& s : b.screws)
                if (l.active && b.active && s.active) _activeIds.push_back(s.id);

    engine::WorldConfig cfg;
    cfg.assetsDir = PINFALL_ASSETS_DIR;
    cfg.seed = seed;
    cfg.clock = _clock;
    // The world holds a plain pointer to this logger. Members are destroyed in reverse order of
    // declaration, so _log must stay declared before _world to outlive it.
    cfg.log = &_log;
    cfg.headless = true;
    _world = std::make_unique<engine::World>(std::move(cfg));
    nGame::GameOptions options;
    options.levelFile = levelFile;
    options.headless = true;
    nGame::RegisterGame(*_world, options);
    _world->GetScenes().LoadScene(nGame::kDirectBootScene);
    // Allows 120 frames, which is 2 s at 60 frames a second. A level that never appears leaves
    // _started false and the object usable, so a test can check Started() before touching the
    // board.
    _started = StepUntil([this] { return LiveLevelOf(*_world) != nullptr; }, 120);
    if (!_started) ADD_FAILURE() << "the level did not start: " << levelFile;
}

GameTestWorld::~GameTestWorld() = default;

fs::path GameTestWorld::Fixture(const std::string& stem) {
    return fs::path(PINFALL_FIXTURES_DIR) / "levels" / (stem + ".json");
}

fs::path GameTestWorld::WriteLevel(const nGame::nGameComponent::nLevel::LevelRecord& level,
                                   const std::string& stem) {
    // The process id keeps test programs running side by side out of each other's folder. Within
    // one process the same stem gives the same path, so levels needed together want different
    // stems.
    const fs::path dir = fs::temp_directory_path() / ("pinfall-boardtests-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / (stem + ".json");
    std::string error;
    if (!nGame::nGameComponent::nLevel::SaveLevelFile(file, level, error)) ADD_FAILURE() << error;
    return file;
}

void GameTestWorld::Step(int frames) { _world->StepFrames(frames); }

void GameTestWorld::StepSeconds(double seconds) {
    // Rounds to the nearest whole frame: at 60 frames a second 0.5 s is 30 frames, while 0.008 s
    // is 0.48 of a frame and steps nothing.
    Step(static_cast<int>(std::lround(seconds * _world->GetTime().GetTargetFrameRate())));
}

bool GameTestWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // The frame runs before the check, so a condition that already holds still costs one
        // frame, and a maxFrames of 0 returns false without asking.
        Step();
        if (done()) return true;
    }
    return false;
}

long GameTestWorld::Frame() const { return _world->GetTime().GetFrameCount(); }
double GameTestWorld::Time() const { return _world->GetTime().GetTime(); }

void GameTestWorld::TapWorld(engine::Vec2 point) {
    if (!nGame::nTools::TapWorldPoint(*_world, point)) {
        ADD_FAILURE() << "no main camera to tap through";
        return;
    }
    Step();
}

void GameTestWorld::TapScrew(Screw* screw) {
    if (!screw) {
        ADD_FAILURE() << "tap on a missing screw";
        return;
    }
    // The position is read at the moment of the tap, so a screw that has moved is tapped where it
    // is now.
    TapWorld(screw->GetNode()->GetPosition().XY());
}

nGame::PlayResult GameTestWorld::RunBot(const std::string& kind, double maxSeconds) {
    auto made = nGame::nTools::PlayBot::Create(kind);
    if (!made) {
        ADD_FAILURE() << "no bot called " << kind;
        return nGame::PlayResult::None;
    }
    // The same pacing as the headless driver.
    nGame::nTools::BotPacer bot(std::move(made));
    // The limit is counted in frames at 60 a second from the current one: the default 120 s allows
    // 7200 more frames.
    const long end = Frame() + static_cast<long>(std::lround(maxSeconds * 60));
    while (Frame() < end) {
        // The result is read before the bot acts, so a level that has ended gets no further move.
        const nGame::PlayResult r = nGame::GetPlayResult(*_world);
        if (r != nGame::PlayResult::None) return r;
        bot.BeforeFrame(*_world);
        Step();
    }
    // The last step may itself have ended the level, so the result is read once more; None here
    // means the time ran out.
    return nGame::GetPlayResult(*_world);
}

GameTestWorld::Screw* GameTestWorld::ScrewById(const std::string& id) const {
    auto* lv = Level();
    if (!lv) return nullptr;
    const auto screws = lv->GetScrew();
    // Stops at the shorter list, so a level with fewer screws than the file's active ones gives
    // null instead of reading past the end.
    for (size_t i = 0; i < _activeIds.size() && i < screws.size(); ++i)
        if (_activeIds[i] == id) return screws[i];
    return nullptr;
}

GameTestWorld::Screw* GameTestWorld::FindScrew(const std::string& nodeName) const {
    return FindScrew([&](Screw& s) { return s.GetNode()->GetName() == nodeName; });
}

GameTestWorld::Screw* GameTestWorld::FindScrew(const std::function<bool(Screw&)>& match) const {
    for (Screw* s : _world->FindObjectsOfType<Screw>(true))
        if (match(*s)) return s;
    return nullptr;
}

Level* GameTestWorld::Level() const { return LiveLevelOf(*_world); }

nGame::nController::GameLogic* GameTestWorld::Logic() const {
    return nGame::nController::GameLogic::gInstance(*_world);
}
nGame::nController::HoleSlotParent* GameTestWorld::Row() const {
    return nGame::nController::HoleSlotParent::gInstance(*_world);
}
nGame::nController::BoxesParent* GameTestWorld::Queue() const {
    return nGame::nController::BoxesParent::gInstance(*_world);
}
nGame::nUI::PopupWin* GameTestWorld::Win() const {
    return nGame::nUI::PopupWin::gInstance(*_world);
}
nGame::nUI::PopupLose* GameTestWorld::Lose() const {
    return nGame::nUI::PopupLose::gInstance(*_world);
}

// The count of captured lines is also the index of the next one: after 5 lines the mark is 5, and
// LogSince(5) is empty until something is logged.
size_t GameTestWorld::LogMark() const { return _log.Captured().size(); }

std::vector<std::string> GameTestWorld::LogSince(size_t mark) const {
    std::vector<std::string> out;
    const auto& lines = _log.Captured();
    for (size_t i = mark; i < lines.size(); ++i) out.push_back(lines[i].message);
    return out;
}

int GameTestWorld::CountLog(const std::string& message, size_t mark) const {
    int n = 0;
    // Compares whole messages, not parts of them; each match adds 1, since true converts to 1.
    for (const auto& m : LogSince(mark)) n += m == message;
    return n;
}

// Returns a pointer into the logger's own list, so callers copy what they need from the stamp at
// once and do not keep it. A mark past the end finds nothing.
const engine::LogLine* GameTestWorld::FindLog(const std::string& message, size_t mark) const {
    const auto& lines = _log.Captured();
    for (size_t i = mark; i < lines.size(); ++i)
        if (lines[i].message == message) return &lines[i];
    return nullptr;
}

std::optional<long> GameTestWorld::FrameOfLog(const std::string& message, size_t mark) const {
    if (const auto* l = FindLog(message, mark)) return l->stamp.frame;
    return std::nullopt;
}

std::optional<double> GameTestWorld::TimeOfLog(const std::string& message, size_t mark) const {
    if (const auto* l = FindLog(message, mark)) return l->stamp.gameSeconds;
    return std::nullopt;
}

std::vector<std::string> GameTestWorld::Transcript() const {
    std::vector<std::string> out;
    // The frame is part of each line, so two runs with the same messages on different frames
    // compare as different.
    for (const auto& l : _log.Captured()) out.push_back(std::to_string(l.stamp.frame) + "\t" + l.message);
    return out;
}

}  // namespace pinfall::test
