/*
 * Boots a headless game world for a test, drives it frame by frame, and reads back its objects,
 * log and SDK events. Boot() replaces both the log and the world, and the queries on live play go
 * through those two, so a harness made with bootNow off needs a Boot() before them. Time moves in
 * two separate ways: the Step family runs frames, while AdvanceClock moves only the wall clock.
 * Failed preconditions are reported with ADD_FAILURE, which marks the test failed but lets it run
 * on, so callers still get a null, None or early return.
 */
#include "tests/support/GameHarness.h"

#include <unistd.h>

#include <chrono>
#include <cmath>

#include "engine/scene/SceneManager.h"
#include "game/ads/AdsManager.h"
#include "game/component/level/Level.h"
#include "game/component/level/LevelFile.h"
#include "game/component/screw/Screw.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameLogic.h"
#include "game/controller/HoleSlotParent.h"
#include "game/controller/PersistentData.h"
#include "game/tools/PlayBot.h"
#include "game/ui/PopupLose.h"
#include "game/ui/PopupWin.h"

namespace pinfall::test {

namespace fs = std::filesystem;
using nGame::nGameComponent::nLevel::Level;

HarnessOptions HarnessOptions::Board(const fs::path& level, uint64_t seed) {
    HarnessOptions o;
    o.levelFile = level;
    o.seed = seed;
    o.untilLevelLive = true;
    return o;
}

HarnessOptions HarnessOptions::Screens() {
    HarnessOptions o;
    o.levelFile = GameHarness::Fixture("one_box");
    o.store = Store::File;
    o.bootNow = false;
    o.bootFrames = 3;
    return o;
}

// With no scene to start, one frame is stepped after the boot; the Scripted choice also turns ads
// on, since Boot() derives withAds from it.
HarnessOptions HarnessOptions::ScriptedAds() {
    HarnessOptions o;
    o.scene = nullptr;
    o.sdks = Sdks::Scripted;
    o.bootFrames = 1;
    return o;
}

GameHarness::GameHarness(HarnessOptions options) : _options(std::move(options)) {
    if (_options.store == HarnessOptions::Store::File) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        storeFile = fs::temp_directory_path() / ("pinfall-harness-" + std::to_string(::getpid()) + "-" +
                                                 (test ? test->name() : "run") + ".db");
        // Clears a file left by an earlier harness under the same process id and test name. Doing
        // this here and not in Boot() is what lets stored values survive a second Boot().
        fs::remove(storeFile);
    }
    if (_options.bootNow) Boot();
}

GameHarness::GameHarness(const fs::path& levelFile, uint64_t seed)
    : GameHarness(HarnessOptions::Board(levelFile, seed)) {}

GameHarness::~GameHarness() {
    // The world holds a raw pointer to the log, so it must go first; the store file is deleted
    // only once the world that opened it is gone.
    world.reset();
    log.reset();
    if (!storeFile.empty()) fs::remove(storeFile);
}

fs::path GameHarness::Fixture(const std::string& stem) {
    return fs::path(PINFALL_FIXTURES_DIR) / "levels" / (stem + ".json");
}

fs::path GameHarness::WriteLevel(const nGame::nGameComponent::nLevel::LevelRecord& level,
                                 const std::string& stem) {
    // The folder is per process, so the same stem used twice in one process gives the same path.
    const fs::path dir = fs::temp_directory_path() / ("pinfall-boardtests-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / (stem + ".json");
    std::string error;
    if (!nGame::nGameComponent::nLevel::SaveLevelFile(file, level, error)) ADD_FAILURE() << error;
    return file;
}

// The fixture and scene are written into the options, so a later plain Boot() repeats them.
void GameHarness::Boot(const std::string& fixture, const char* scene) {
    _options.levelFile = Fixture(fixture);
    _options.scene = scene;
    Boot();
}

void GameHarness::Boot() {
    // Quit is sent while the old world is still whole. The world is then destroyed before its log
    // is replaced, and `ads` is cleared because it pointed into that world.
    if (world) world->SendApplicationQuit();
    world.reset();
    ads = nullptr;
    _started = false;
    log = std::make_unique<engine::Logger>();
    log->EnableCapture(true);

    // The level file is read here a second time, apart from the game's own loading, to give
    // Record() and the ids that ScrewById needs.
    _record = {};
    _activeIds.clear();
    if (_options.levelFile) {
        std::string error;
        // A broken file is a board test's fault; other tests may boot on one on purpose.
        if (!nGame::nGameComponent::nLevel::LoadLevelFile(*_options.levelFile, _record, error) &&
            _options.untilLevelLive)
            ADD_FAILURE() << error;
        // Keeps file order and skips a screw when it, its bar or its layer is inactive: screws a,
        // b (inactive), c give {a, c}, so c has index 1.
        for (const auto& l : _record.layers)
            for (const auto& b : l.bars)
                for (const auto& s : b.screws)
                    if (l.active && b.active && s.active) _activeIds.push_back(s.id);
    }

    nGame::StartOptions start;
    start.world.assetsDir = PINFALL_ASSETS_DIR;
    start.world.seed = _options.seed;
    start.world.clock = clock;
    start.world.log = log.get();
    start.world.headless = true;
    start.world.screenWidth = _options.screenWidth;
    start.world.screenHeight = _options.screenHeight;
    start.game.developer = _options.developer;
    start.game.language = _options.language;
    start.game.systemLanguage = _options.systemLanguage;
    // A file store is reopened on the same path at each boot, while the in-memory one is created
    // anew.
    start.world.prefs = _options.store == HarnessOptions::Store::File ? engine::Prefs::Open(storeFile)
                                                                      : engine::Prefs::InMemory();
    start.game.levelFile = _options.levelFile;
    start.game.levelSource = _options.levelSource;
    start.game.makeAhead = _options.makeAhead;
    start.level = _options.level;
    start.scene = _options.scene;
    start.ads = _options.ads;
    start.withAds = _options.sdks != HarnessOptions::Sdks::None;
    // The fakes belong to the harness and are shared with each world it boots, so what they
    // recorded stays across a reboot.
    if (_options.sdks == HarnessOptions::Sdks::Scripted)
        start.sdks = engine::sdk::SdkSuite{consent, mediation, bidder, analytics, attribution};
    world = nGame::StartGame(std::move(start));
    if (_options.contentReady) world->GetScenes().SetContentReady(_options.contentReady);
    ads = nGame::nAds::AdsManager::Instance(*world);

    if (_options.untilLevelLive) {
        // 120 frames are 2 s at 60 frames a second. On failure _started stays false, which
        // Started() reports.
        _started = StepUntil([this] { return Level() != nullptr; }, 120);
        if (!_started) ADD_FAILURE() << "the level did not start: " << _options.levelFile.value_or("");
    } else {
        Step(_options.bootFrames);
        _started = true;
    }
    // Looks again after the stepped frames, in case the manager was not there right after
    // StartGame.
    if (!ads) ads = nGame::nAds::AdsManager::Instance(*world);
}

void GameHarness::AdvanceClock(double seconds) {
    clock->Advance(std::chrono::duration<double>(seconds));
}

void GameHarness::Step(int frames) {
    world->StepFrames(frames);
}

void GameHarness::StepSeconds(double seconds) {
    // Rounds to the nearest frame: at 60 frames a second 0.25 s is 15 frames, but 0.005 s is 0.3
    // and steps none.
    Step(static_cast<int>(std::lround(seconds * world->GetTime().GetTargetFrameRate())));
}

// A frame runs before the first check, so at least one is stepped even if `done` already holds.
bool GameHarness::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        if (done()) return true;
    }
    return false;
}

long GameHarness::Frame() const {
    return world->GetTime().GetFrameCount();
}
double GameHarness::Time() const {
    return world->GetTime().GetTime();
}

void GameHarness::TapWorld(engine::Vec2 point) {
    if (!nGame::nTools::TapWorldPoint(*world, point)) {
        ADD_FAILURE() << "no main camera to tap through";
        return;
    }
    Step();
}

void GameHarness::PressWorld(engine::Vec2 point) {
    TapWorld(point);
    Step();
}

void GameHarness::TapScrew(Screw* screw) {
    if (!screw) {
        ADD_FAILURE() << "tap on a missing screw";
        return;
    }
    // The tap goes to the screw's current position, not to the screw itself, so it takes the same
    // route as any other tap.
    TapWorld(screw->GetNode()->GetPosition().XY());
}

nGame::PlayResult GameHarness::RunBot(const std::string& kind, double maxSeconds) {
    auto made = nGame::nTools::PlayBot::Create(kind);
    if (!made) {
        ADD_FAILURE() << "no bot called " << kind;
        return nGame::PlayResult::None;
    }
    // The same pacing as the headless driver.
    nGame::nTools::BotPacer bot(std::move(made));
    // The limit counts from the current frame, so a bot can take over mid-level; 120 s allows 7200
    // frames.
    const long end = Frame() + static_cast<long>(std::lround(maxSeconds * 60));
    while (Frame() < end) {
        // Checked before the bot acts, so a level already decided returns without stepping. The
        // call after the loop catches a result reached in the very last frame.
        const nGame::PlayResult r = nGame::GetPlayResult(*world);
        if (r != nGame::PlayResult::None) return r;
        bot.BeforeFrame(*world);
        Step();
    }
    return nGame::GetPlayResult(*world);
}

GameHarness::Screw* GameHarness::ScrewById(const std::string& id) const {
    auto* lv = Level();
    if (!lv) return nullptr;
    // Pairs the i-th active id with the i-th screw of the level. This holds only while GetScrew()
    // keeps the file's order and its start-up entries; a list that shrinks or reorders would give
    // the wrong screw.
    const auto screws = lv->GetScrew();
    for (size_t i = 0; i < _activeIds.size() && i < screws.size(); ++i)
        if (_activeIds[i] == id) return screws[i];
    return nullptr;
}

GameHarness::Screw* GameHarness::FindScrew(const std::string& nodeName) const {
    return FindScrew([&](Screw& s) { return s.GetNode()->GetName() == nodeName; });
}

// Returns the first match in the order the world lists its screws, so a name shared by several
// screws finds just one of them.
GameHarness::Screw* GameHarness::FindScrew(const std::function<bool(Screw&)>& match) const {
    for (Screw* s : world->FindObjectsOfType<Screw>(true))
        if (match(*s)) return s;
    return nullptr;
}

Level* GameHarness::Level() const {
    return Level::gInstance(*world);
}
nGame::nController::GameLogic* GameHarness::Logic() const {
    return nGame::nController::GameLogic::gInstance(*world);
}
nGame::nController::HoleSlotParent* GameHarness::Row() const {
    return nGame::nController::HoleSlotParent::gInstance(*world);
}
nGame::nController::BoxesParent* GameHarness::Queue() const {
    return nGame::nController::BoxesParent::gInstance(*world);
}
nGame::nUI::PopupWin* GameHarness::Win() const {
    return nGame::nUI::PopupWin::gInstance(*world);
}
nGame::nUI::PopupLose* GameHarness::Lose() const {
    return nGame::nUI::PopupLose::gInstance(*world);
}

size_t GameHarness::LogMark() const {
    // With 5 lines captured the mark is 5, the index the next line will get. A mark does not carry
    // over a Boot(), which starts a new log.
    return log->Captured().size();
}

std::vector<std::string> GameHarness::LogSince(size_t mark) const {
    std::vector<std::string> out;
    const auto& lines = log->Captured();
    for (size_t i = mark; i < lines.size(); ++i) out.push_back(lines[i].message);
    return out;
}

int GameHarness::CountLog(const std::string& message, size_t mark) const {
    int n = 0;
    // Each comparison adds 0 or 1; the whole message must be equal, not just contain the text.
    for (const auto& m : LogSince(mark)) n += m == message;
    return n;
}

// The result points into the captured lines, so the callers copy the stamp's value out at once
// instead of keeping the pointer.
const engine::LogLine* GameHarness::FindLog(const std::string& message, size_t mark) const {
    const auto& lines = log->Captured();
    for (size_t i = mark; i < lines.size(); ++i)
        if (lines[i].message == message) return &lines[i];
    return nullptr;
}

std::optional<long> GameHarness::FrameOfLog(const std::string& message, size_t mark) const {
    if (const auto* l = FindLog(message, mark)) return l->stamp.frame;
    return std::nullopt;
}

std::optional<double> GameHarness::TimeOfLog(const std::string& message, size_t mark) const {
    if (const auto* l = FindLog(message, mark)) return l->stamp.gameSeconds;
    return std::nullopt;
}

std::vector<std::string> GameHarness::Transcript() const {
    std::vector<std::string> out;
    for (const auto& l : log->Captured()) out.push_back(std::to_string(l.stamp.frame) + "\t" + l.message);
    return out;
}

void GameHarness::Start(bool trackerReady) {
    if (!ads) {
        ADD_FAILURE() << "no ad manager in this world";
        return;
    }
    // Needs Sdks::Scripted, since otherwise the fakes fired here are not the ones given to the
    // world.
    ads->Init();
    mediation->FireInitialized();
    if (trackerReady) analytics->AnswerOnWorker(engine::sdk::DependencyStatus::Available);
    // Drops the events recorded during start-up, so AdTracks() afterwards shows only what the test
    // caused.
    analytics->events.clear();
}

void GameHarness::SetLevel(int playingLevel) {
    nGame::nController::PersistentData::PlayingLevel(*world).Value(playingLevel);
}

std::vector<std::string> GameHarness::AdTracks() const {
    std::vector<std::string> out;
    for (auto& e : analytics->events)
        if (e.name == "ad_track") out.push_back(Param(e, "action_name") + "/" + Param(e, "ad_format"));
    return out;
}

// Only text and double values are read, a double with six decimals (0.5 gives "0.500000"). Another
// type gives "", just like a missing parameter.
std::string GameHarness::Param(const engine::sdk::FakeAnalyticsSdk::Event& e, const std::string& name) {
    for (auto& p : e.parameters)
        if (p.name == name) {
            if (auto* s = std::get_if<std::string>(&p.value)) return *s;
            if (auto* d = std::get_if<double>(&p.value)) return std::to_string(*d);
        }
    return "";
}

std::vector<std::string> GameHarness::Names(const engine::sdk::FakeAnalyticsSdk::Event& e) {
    std::vector<std::string> out;
    for (auto& p : e.parameters) out.push_back(p.name);
    return out;
}

}  // namespace pinfall::test
