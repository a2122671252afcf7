#pragma once
// The one way tests boot the game. A harness builds a headless world through nGame::StartGame with a
// manual wall clock, a captured log and a fixed seed, and takes options for the rest:
//   - the store: in memory, or in a temporary file that survives Boot() again (a closed and reopened app);
//   - the first scene: the game straight away (DirectBoot), the loading screen, or none (parts tested
//     without the board);
//   - the SDKs: none, the simulated ones, or the scriptable fakes held here;
//   - the level file that every level number plays, and the level to start on.
// Taps go through the main camera and the input queue, so the real input path runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/sdk/fake/FakeAnalyticsSdk.h"
#include "engine/sdk/fake/FakeAttributionSdk.h"
#include "engine/sdk/fake/FakeConsentSdk.h"
#include "engine/sdk/fake/FakeHeaderBiddingSdk.h"
#include "engine/sdk/fake/FakeMediationSdk.h"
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
namespace nGame::nAds {
class AdsManager;
}

namespace pinfall::test {

struct HarnessOptions {
    enum class Store { Memory, File };
    enum class Sdks { None, Simulated, Scripted };

    // Every level number plays this file; none: the shipped levels.
    std::optional<std::filesystem::path> levelFile;
    // The level to start on; none: the store's progress decides.
    std::optional<int> level;
    // Where the levels past the shipped files come from (the generator, as in the game); none: the card
    // after the last level shows there (as it does when making fails), and no worker thread runs behind
    // a test.
    std::shared_ptr<nGame::LevelSource> levelSource;
    bool makeAhead = false;  // the next level is asked for ahead, as the window does
    Store store = Store::Memory;
    // kDirectBootScene, kLoadingScene, or null for a world with the game registered but no scene.
    const char* scene = nGame::kDirectBootScene;
    Sdks sdks = Sdks::None;
    nGame::nAds::AdsOptions ads;  // shapes the simulated SDKs
    uint64_t seed = 0x5EED;
    bool bootNow = true;          // boot in the constructor; else the test calls Boot()
    bool untilLevelLive = false;  // after a boot, step until the level is live (the test fails after 2 s)
    int bootFrames = 0;           // otherwise, frames stepped after a boot
    bool developer = false;       // the developer popup and its keys
    int screenWidth = 1080, screenHeight = 1920;
    std::string language;        // this run's --language; empty: the stored choice, else systemLanguage
    std::string systemLanguage;  // the device's language; empty: English
    // Whether the scenes' content is there yet (the page's game package); empty: always.
    std::function<bool()> contentReady;

    // A board test: the game on `level`, stepped to its first frame of play.
    static HarnessOptions Board(const std::filesystem::path& level, uint64_t seed = 0x5EED);
    // Screens over a stored game: a store file, booted by the test (on "one_box" unless it says).
    static HarnessOptions Screens();
    // Ads and analytics on the scriptable SDKs, with stored values but no scene.
    static HarnessOptions ScriptedAds();
};

class GameHarness {
public:
    using Screw = nGame::nGameComponent::nScrew::Screw;
    static constexpr uint64_t kSeed = 0x5EED;

    explicit GameHarness(HarnessOptions options);
    // A board test on a level file (see HarnessOptions::Board).
    explicit GameHarness(const std::filesystem::path& levelFile, uint64_t seed = kSeed);
    virtual ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // A fixture of tests/fixtures/levels by file stem, e.g. Fixture("one_box").
    static std::filesystem::path Fixture(const std::string& stem);
    // Writes a level built in code to a fresh temporary file and returns its path.
    static std::filesystem::path WriteLevel(const nGame::nGameComponent::nLevel::LevelRecord& level,
                                            const std::string& stem);

    // Starts (or restarts) the game; a running world quits first, as a closed app would. The clock and
    // a store file carry over; the log starts afresh.
    void Boot();
    void Boot(const std::string& fixture, const char* scene = nGame::kDirectBootScene);

    engine::World& World() { return *world; }
    bool Started() const { return _started; }
    void AdvanceClock(double seconds);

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
    // A tap on a UI button at a world point: its click comes with the release, in the frame after.
    void PressWorld(engine::Vec2 point);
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

    // --- the scriptable SDKs ---
    // Consent settled, mediation initialised, tracker ready: the state a real run reaches at start-up.
    void Start(bool trackerReady = true);
    void SetLevel(int playingLevel);
    // The ad_track events sent so far, as "action_name/ad_format".
    std::vector<std::string> AdTracks() const;
    static std::string Param(const engine::sdk::FakeAnalyticsSdk::Event& e, const std::string& name);
    static std::vector<std::string> Names(const engine::sdk::FakeAnalyticsSdk::Event& e);

    std::shared_ptr<engine::ManualUtcClock> clock = std::make_shared<engine::ManualUtcClock>();
    std::filesystem::path storeFile;  // with Store::File
    std::shared_ptr<engine::sdk::FakeConsentSdk> consent = std::make_shared<engine::sdk::FakeConsentSdk>();
    std::shared_ptr<engine::sdk::FakeMediationSdk> mediation =
        std::make_shared<engine::sdk::FakeMediationSdk>();
    std::shared_ptr<engine::sdk::FakeHeaderBiddingSdk> bidder =
        std::make_shared<engine::sdk::FakeHeaderBiddingSdk>();
    std::shared_ptr<engine::sdk::FakeAnalyticsSdk> analytics =
        std::make_shared<engine::sdk::FakeAnalyticsSdk>();
    std::shared_ptr<engine::sdk::FakeAttributionSdk> attribution =
        std::make_shared<engine::sdk::FakeAttributionSdk>();
    nGame::nAds::AdsManager* ads = nullptr;  // the world's ad manager, when ads are on

    std::unique_ptr<engine::Logger> log;
    std::unique_ptr<engine::World> world;

private:
    const engine::LogLine* FindLog(const std::string& message, size_t mark) const;

    HarnessOptions _options;
    nGame::nGameComponent::nLevel::LevelRecord _record;
    std::vector<std::string> _activeIds;  // screw ids in start-up (hierarchy) order
    bool _started = false;
};

// A gtest fixture that is a harness.
class HarnessTest : public ::testing::Test, public GameHarness {
protected:
    explicit HarnessTest(HarnessOptions options) : GameHarness(std::move(options)) {}
};

}  // namespace pinfall::test
