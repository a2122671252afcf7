/*
 * Checks the in-game HUD on real boards: the level caption, the tutorial line, the hard-level
 * banner and its pause, retrying, and the booster buttons. The tutorial tests build a harness of
 * their own for each board, because level number and board vary together there. The others share a
 * fixture that has to boot a board before the HUD can be reached. They then step frames and
 * compare what the HUD shows with the pause state, the stored values or the scene load count. Time
 * is counted in frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/component/level/LevelData.h"
#include "game/component/level/LevelFile.h"
#include "game/config/Constant.h"
#include "game/controller/GameLogic.h"
#include "game/controller/PersistentData.h"
#include "game/ui/PopupOutLive.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/UIButtonBooster.h"
#include "game/ui/UIIngame.h"
#include "game/utility/Utility.h"
#include "tests/game/levels/ShippedLevels.h"
#include "tests/support/GameHarness.h"

using nGame::nController::GameLogic;
using nGame::nController::PersistentData;
using nGame::nUI::PopupOutLive;
using nGame::nUI::UIIngame;

namespace {

// Hud() looks the instance up at each call and dereferences it unchecked, so it may only be used
// after Boot(). Marker() relies on the marker being the first child of the caption's node; putting
// another child before it would break the banner tests.
class HudTest : public pinfall::test::HarnessTest {
protected:
    HudTest() : HarnessTest(pinfall::test::HarnessOptions::Screens()) {}
    UIIngame& Hud() { return *UIIngame::Instance(*world); }
    engine::Node* Marker() { return Hud().txtLevel->GetNode()->GetChild(0); }
};

TEST(HudTutorial, TutorialLineOnlyOnTheLevelsThatIntroduceABlockerAndOnlyWhenTheBoardShowsIt) {
    struct Case {
        int level;
        const char* board;  // a fixture with (or without) the feature
        const char* line;   // null: no line
    };
    // The line needs both the right level and a board with the feature. Levels 10 and 12 use the
    // same board as 11 and show nothing, so the match is exact; level 11 on "one_box" has the
    // right number but nothing to explain.
    const Case cases[] = {{10, "two_layers", nullptr},
                          {11, "two_layers", "Use flower-shaped \r\nscrews as required"},
                          {11, "one_box", nullptr},
                          {12, "two_layers", nullptr},
                          {26, "rope_pair", "Screws linked together \r\nmove as one"},
                          {26, "one_box", nullptr},
                          {41, "blockers", "Gather any three screws \r\nto break the ice"},
                          {56, "blockers", "The Gate opens or closes \r\nwith every movement"},
                          {71, "blockers", "Pick the bomb before \r\nyou run out of moves"},
                          {71, "rope_pair", nullptr}};
    for (const Case& c : cases) {
        pinfall::test::HarnessOptions o =
            pinfall::test::HarnessOptions::Board(pinfall::test::GameHarness::Fixture(c.board));
        // The number is set apart from the board file, which is what lets one fixture stand in for
        // several levels.
        o.level = c.level;
        pinfall::test::GameHarness game(std::move(o));
        UIIngame& hud = *UIIngame::Instance(game.World());
        EXPECT_EQ(hud.txtLevel->text, "LEVEL " + std::to_string(c.level));
        EXPECT_EQ(hud.txtTutorial->GetNode()->IsActiveSelf(), c.line != nullptr)
            << c.level << " on " << c.board;
        // A null line means that no text is expected, and comparing a string with a null pointer
        // would be undefined.
        if (c.line) {
            EXPECT_EQ(hud.txtTutorial->text, c.line);
        }
    }
}

// Walks the shipped set: no level shows a feature before the level that introduces it, and each
// introduction level has its feature, so the HUD there shows the line that teaches it.
TEST(HudTutorial, ShippedLevelsAgreeWithTheTutorialLines) {
    using nGame::nGameComponent::nLevel::LevelFacts;
    using C = nGame::Constant;
    // The pointer to member picks which count of the level's facts belongs to an entry, so one
    // loop can check all the features.
    struct Intro {
        int level;
        int LevelFacts::*count;
    };
    // The constants count completed levels, so the feature first appears one level later: an
    // unlock value of 10 makes level 11 the introduction.
    const Intro intros[] = {{C::LEVEL_UNLOCK_SCREW + 1, &LevelFacts::flower},
                            {C::LEVEL_UNLOCK_ROPE + 1, &LevelFacts::ropes},
                            {C::LEVEL_UNLOCK_ICE + 1, &LevelFacts::ice},
                            {C::LEVEL_UNLOCK_SHUTTER + 1, &LevelFacts::shutters},
                            {C::LEVEL_UNLOCK_BOMB + 1, &LevelFacts::bombs}};
    const std::vector<int> shipped = ShippedLevelNumbers();
    // With no levels found, the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(shipped.empty());
    for (int n : shipped) {
        const auto file =
            std::filesystem::path(PINFALL_ASSETS_DIR) / "levels" / ("level " + std::to_string(n) + ".json");
        nGame::nGameComponent::nLevel::LevelRecord record;
        std::string error;
        // The record is only of use after a successful load, so a failure ends the test here and
        // reports the loader's own message.
        ASSERT_TRUE(nGame::nGameComponent::nLevel::LoadLevelFile(file, record, error)) << error;
        const LevelFacts facts = nGame::nGameComponent::nLevel::FactsOf(record);
        bool intro = false;
        for (const Intro& i : intros) {
            // Only features that are still to come are held to zero. Level 20 may have flower
            // screws, introduced at 11, but no ropes before 26. Levels after an introduction are
            // free to use the feature or not.
            if (n < i.level) {
                EXPECT_EQ(facts.*i.count, 0) << "level " << n << " shows a feature of level " << i.level;
            }
            if (n == i.level) {
                intro = true;
                EXPECT_GT(facts.*i.count, 0) << "level " << n << " introduces a feature it does not have";
            }
        }
        // Checked in both directions: an introduction level without a line fails, and so does a
        // line on any other level.
        EXPECT_EQ(UIIngame::TutorialFor(n) != nullptr, intro) << n;
        // Only introduction levels go on to have a game built from their own file, to see that the
        // line really reaches the screen.
        if (!intro) continue;
        pinfall::test::HarnessOptions o = pinfall::test::HarnessOptions::Board(file);
        o.level = n;
        pinfall::test::GameHarness game(std::move(o));
        UIIngame& hud = *UIIngame::Instance(game.World());
        ASSERT_TRUE(hud.txtTutorial->GetNode()->IsActiveSelf()) << "level " << n;
        EXPECT_EQ(hud.txtTutorial->text, UIIngame::TutorialFor(n));
    }
}

TEST_F(HudTest, NormalLevelHasAWhiteCaptionAndNoBanner) {
    Boot("one_box");
    EXPECT_TRUE(Hud().IsShow());
    EXPECT_EQ(Hud().txtLevel->color, engine::Color::White());
    EXPECT_FALSE(Marker()->IsActiveSelf());
    EXPECT_FALSE(Hud().popupStartLevel->IsActiveSelf());
    EXPECT_FALSE(GameLogic::gInstance(*world)->IsPause());
}

TEST_F(HudTest, HardLevelShowsTheRedCaptionAndPausesTheBoardForTheBanner) {
    Boot("blockers");
    EXPECT_EQ(Hud().txtLevel->color, UIIngame::kHardColor);
    EXPECT_TRUE(Marker()->IsActiveSelf());
    EXPECT_TRUE(Hud().popupStartLevel->IsActiveSelf());
    EXPECT_TRUE(GameLogic::gInstance(*world)->IsPause());
    // 102 frames are 1.7 seconds and the banner must still hold the board; 6 more make 1.8 seconds
    // and it must be gone. The end is pinned between the two, so a change to the banner's length
    // has to be matched here.
    Step(102);
    EXPECT_TRUE(GameLogic::gInstance(*world)->IsPause());
    Step(6);
    EXPECT_FALSE(GameLogic::gInstance(*world)->IsPause());
    EXPECT_FALSE(Hud().popupStartLevel->IsActiveSelf());
}

TEST_F(HudTest, TheBannerEndingLeavesAPopupOpenedOverItPausedAndAPopupClosingKeepsTheBanner) {
    Boot("blockers");
    auto* settings = nGame::nUI::PopupSetting::gInstance(*world);
    // The settings open 30 frames in, while the banner still shows. Another 90 make 120, past the
    // banner's end, so from then on the open settings are the only reason for the pause.
    Step(30);
    Hud().OnClickSetting();
    ASSERT_TRUE(settings->IsShow());
    Step(90);  // the banner is gone, the settings are still open
    ASSERT_FALSE(Hud().popupStartLevel->IsActiveSelf());
    EXPECT_TRUE(GameLogic::gInstance(*world)->IsPause());
    settings->OnClickClose();
    EXPECT_FALSE(GameLogic::gInstance(*world)->IsPause());

    // The reverse order: the settings close after 40 frames, well before the banner ends, and must
    // not release the pause that the banner still needs. 80 more frames take the banner past its
    // end.
    Hud().StartCoroutine(Hud().CoWaitStartLevel());  // the banner again; settings open and close over it
    Step(30);
    Hud().OnClickSetting();
    Step(10);
    settings->OnClickClose();
    EXPECT_TRUE(GameLogic::gInstance(*world)->IsPause()) << "the banner still shows";
    Step(80);
    EXPECT_FALSE(GameLogic::gInstance(*world)->IsPause());
}

TEST_F(HudTest, RetryWithTheLastHeartShowsTheOutOfLivesPopup) {
    Boot();
    // A retry from the HUD spends a heart, unlike the one on the lose popup, so a single heart
    // drops to 0. The level is then not loaded again, and the out-of-lives popup opens instead.
    PersistentData::Live(*world).Value(1);
    PersistentData::LiveCounter(*world).Value(1800);
    PersistentData::LastActiveTime(*world).Value(nGame::nUtility::Utility::UtcText(clock->Now()));
    const int loads = world->GetScenes().LoadCount();
    Hud().OnClickRetry();
    Step(2);
    EXPECT_EQ(PersistentData::Live(*world).Value(), 0);
    EXPECT_EQ(world->GetScenes().LoadCount(), loads);
    // Stops the test if there is no popup, since the next line dereferences it.
    ASSERT_NE(PopupOutLive::gInstance(*world), nullptr);
    EXPECT_TRUE(PopupOutLive::gInstance(*world)->IsShow());
}

TEST_F(HudTest, BoosterButtonsShowLockUntilTheirLevelThenAddOrCount) {
    Boot();
    nGame::nUI::UIButtonBooster* drill = Hud().boosterButtons[0];
    ASSERT_NE(drill, nullptr);
    EXPECT_EQ(drill->levelUnlock, 5);
    EXPECT_TRUE(drill->goLock->IsActiveSelf());
    EXPECT_FALSE(drill->goUnlock->IsActiveSelf());
    EXPECT_EQ(drill->txtLockLevel->text, "LEVEL 5");

    // Four completed levels mean that level 5 is being played, which is the drill's unlock level.
    // The button is refreshed by hand here so that the new progress shows.
    PersistentData::PlayingLevel(*world).Value(4);
    drill->SetButtonBooster();
    EXPECT_TRUE(drill->goUnlock->IsActiveSelf());
    // An unlocked booster with none in stock shows the add sign. Once the count is 2, the number
    // takes its place, so the two are never on together.
    EXPECT_TRUE(drill->goItemAdd->IsActiveSelf());
    EXPECT_FALSE(drill->goItemCount->IsActiveSelf());
    PersistentData::CountBoosterDrill(*world).Value(2);  // refreshes by itself
    EXPECT_FALSE(drill->goItemAdd->IsActiveSelf());
    EXPECT_TRUE(drill->goItemCount->IsActiveSelf());
    EXPECT_EQ(drill->txtItemTotal->text, "2");
}

}  // namespace
