// The new-feature, settings and developer popups, and the card after the last level.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/config/GameScenes.h"
#include "game/controller/GameLogic.h"
#include "game/controller/GameManager.h"
#include "game/controller/HoleSlotParent.h"
#include "game/controller/LevelManager.h"
#include "game/controller/PersistentData.h"
#include "game/ui/PopupCheat.h"
#include "game/ui/PopupNewFeature.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/PopupWin.h"
#include "game/ui/SettingSwitch.h"
#include "game/ui/UIIngame.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using nGame::nController::GameManager;
using nGame::nController::PersistentData;
using nGame::nUI::PopupCheat;
using nGame::nUI::PopupNewFeature;
using nGame::nUI::PopupSetting;

// The one-box level played after `completed` levels; the feature flag as the win before left it.
std::unique_ptr<GameHarness> SceneAfter(int completed, bool featureFlag) {
    auto o = HarnessOptions::Board(GameHarness::Fixture("one_box"));
    // The level setting is the level being played, counted from 1, so it is one more than the
    // number completed.
    o.level = completed + 1;
    auto g = std::make_unique<GameHarness>(o);
    // The flag is set on the manager and the game scene is then loaded again, because the popup
    // decides at the start of a scene whether to show. The harness has already started the scene
    // once by this point, with the flag not yet set.
    GameManager::Instance(g->World())->isNewFeatureUnlock = featureFlag;
    g->World().GetScenes().LoadScene(nGame::nConfig::kGameScene);
    g->Step(3);
    return g;
}

// Showing needs both the flag and an exact unlock value. 26 has the flag but is one past an
// unlock, and 10 without the flag shows nothing either.
TEST(NewFeaturePopup, ShowsAtItsUnlockValueOnlyAndClearsTheFlag) {
    const struct {
        int completed;
        bool flag, shows;
        const char* title;
    } cases[] = {{25, true, true, "Rope Screw"},
                 {10, true, true, "Star Screw"},
                 {26, true, false, ""},
                 {10, false, false, ""}};
    for (const auto& c : cases) {
        auto g = SceneAfter(c.completed, c.flag);
        auto* popup = PopupNewFeature::gInstance(g->World());
        EXPECT_EQ(popup->IsShow(), c.shows) << c.completed;
        // Only showing the popup clears the flag. In the row for 26 it is set and nothing shows,
        // so it must still be set afterwards.
        EXPECT_EQ(GameManager::Instance(g->World())->isNewFeatureUnlock, c.flag && !c.shows) << c.completed;
        if (!c.shows) continue;
        EXPECT_EQ(popup->txtTitle->text, c.title);
        // The board is paused for as long as the popup is open, and GetIt must lift that pause, or
        // the level could not be played.
        EXPECT_TRUE(g->Logic()->IsPause());
        popup->GetIt();
        EXPECT_FALSE(g->Logic()->IsPause()) << "the board takes taps again";
    }
}

// Sound and vibration are turned off while music is left alone, so a switch wired to its
// neighbour's value would show up. The second Boot stands for the restart and must find the stored
// values.
TEST(SettingsPopup, TheSwitchesStoreTheirValuesAndReadThemBackAfterARestart) {
    auto o = HarnessOptions::Screens();
    GameHarness g(o);
    g.Boot();
    auto* hud = nGame::nUI::UIIngame::Instance(g.World());
    hud->OnClickSetting();
    auto* popup = PopupSetting::gInstance(g.World());
    ASSERT_TRUE(popup->IsShow());
    ASSERT_EQ(popup->switches.size(), 4u);  // sound, music, vibration, colour symbols
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(popup->switches[i]->GetCurrentState()) << i;
    EXPECT_FALSE(popup->switches[3]->GetCurrentState()) << "no colour symbols until asked for";
    popup->switches[0]->OnClick();  // sound off
    popup->switches[2]->OnClick();  // vibration off
    EXPECT_FALSE(PersistentData::Sound(g.World()).Value());
    EXPECT_TRUE(PersistentData::Music(g.World()).Value());
    EXPECT_FALSE(PersistentData::Vibration(g.World()).Value());
    EXPECT_TRUE(popup->switches[0]->deactiveGroup->IsActiveSelf());
    g.Boot();
    // The popup is looked up again because the restart builds the screens anew, and the earlier
    // pointer belongs to the screens from before it.
    popup = PopupSetting::gInstance(g.World());
    const bool expected[] = {false, true, false};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(popup->switches[i]->GetCurrentState(), expected[i]) << i;
        // The visible half of each switch is checked as well as its state, so a value that is read
        // back but not drawn would fail.
        EXPECT_EQ(popup->switches[i]->activeGroup->IsActiveSelf(), expected[i]) << i;
    }
}

// The one-box level in developer mode (or not).
std::unique_ptr<GameHarness> Developer(bool on, const std::string& board = "one_box") {
    auto o = HarnessOptions::Board(GameHarness::Fixture(board));
    o.developer = on;
    return std::make_unique<GameHarness>(o);
}

// Outside developer mode the popup does not exist at all, so code that looks it up has to expect
// null.
TEST(DeveloperPopup, OnlyInDeveloperMode) {
    EXPECT_EQ(PopupCheat::gInstance(Developer(false)->World()), nullptr);
    EXPECT_NE(PopupCheat::gInstance(Developer(true)->World()), nullptr);
}

// The first W opens the win popup and the second finds it open already. Each press still counts a
// level, which is why the stored value is 2.
TEST(DeveloperPopup, WTwiceOpensTheWinOnceAndCompletesTwoLevelsAndHAddsBoosters) {
    auto g = Developer(true);
    engine::World& w = g->World();
    w.GetInput().QueueKeyDown(engine::KeyCode::W);
    // Two frames pass between the key presses, so that they are handled as two separate presses.
    g->Step(2);
    w.GetInput().QueueKeyDown(engine::KeyCode::W);
    g->Step(2);
    EXPECT_TRUE(g->Win()->IsShow());
    EXPECT_EQ(PersistentData::PlayingLevel(w).Value(), 2);
    w.GetInput().QueueKeyDown(engine::KeyCode::H);
    g->Step(2);
    EXPECT_EQ(PersistentData::CountBoosterDrill(w).Value(), 99);
    EXPECT_EQ(PersistentData::CountBoosterHammer(w).Value(), 99);
    EXPECT_EQ(PersistentData::CountBoosterExtraBox(w).Value(), 99);
}

// The jump changes the level shown and played but not the stored progress, so trying out a level
// leaves the player's own position alone.
TEST(DeveloperPopup, TheLevelJumpStartsTheTypedLevelAndKeepsTheStoredProgress) {
    auto g = Developer(true, "blockers");  // it has ice, so level 41 shows its tutorial line
    engine::World& w = g->World();
    auto* cheat = PopupCheat::gInstance(w);
    cheat->OnClickCheat();
    // Neither text is a level number, so the shown level has to stay at 1 and no jump may start.
    for (const char* bad : {"", "0"}) {
        cheat->inputLevel->SetText(bad);
        cheat->OnClickGoLevel();
        EXPECT_EQ(nGame::GetShownLevel(w), 1) << bad;
    }
    cheat->inputLevel->SetText("41");
    cheat->OnClickGoLevel();
    g->Step(3);
    EXPECT_FALSE(cheat->IsShow());
    auto* hud = nGame::nUI::UIIngame::Instance(w);
    EXPECT_EQ(hud->txtLevel->text, "LEVEL 41");
    EXPECT_EQ(hud->txtTutorial->text, "Gather any three screws \r\nto break the ice");
    // Level 41 is on screen while the stored count of completed levels is still 0.
    EXPECT_EQ(PersistentData::PlayingLevel(w).Value(), 0);
    cheat->OnClickCheatCoin();
    EXPECT_EQ(PersistentData::Coin(w).Value(), 10100);
}

TEST(LastLevelCard, CountsTheLevelsShowsNoBoardAndRetriesForFree) {
    auto o = HarnessOptions::Screens();
    // Without a level file of its own the harness plays the levels from the assets folder, which
    // is what gives "the last level" a meaning here.
    o.levelFile.reset();  // the shipped levels
    GameHarness g(o);
    g.Boot();
    const int last = nGame::LastShippedLevel(PINFALL_ASSETS_DIR);
    // Storing the last level as completed makes the next one a level that does not exist. The
    // scene has to show the card in its place, with the booster row and the tray hidden.
    PersistentData::PlayingLevel(g.World()).Value(last);
    g.World().GetScenes().LoadScene(nGame::nConfig::kGameScene);
    g.Step(3);
    auto* hud = nGame::nUI::UIIngame::Instance(g.World());
    ASSERT_TRUE(hud->boardMessage->IsActiveSelf());
    // The number in the message is taken from the assets, so adding levels does not break this
    // test.
    EXPECT_NE(hud->boardMessageText->text.find("all " + std::to_string(last) + " levels"), std::string::npos)
        << hud->boardMessageText->text;
    EXPECT_FALSE(hud->boosterRow->IsActiveSelf());
    EXPECT_FALSE(g.Row()->tray->GetNode()->IsActiveSelf());
    const int loads = g.World().GetScenes().LoadCount();
    hud->OnClickRetry();
    g.Step();
    // The hearts are still at the full 5 after the retry, although the scene was loaded again.
    EXPECT_EQ(PersistentData::Live(g.World()).Value(), 5);
    EXPECT_EQ(g.World().GetScenes().LoadCount(), loads + 1);
}

}  // namespace
}  // namespace pinfall::test
