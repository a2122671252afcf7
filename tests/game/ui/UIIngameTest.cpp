#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/controller/GameLogic.h"
#include "game/controller/PersistentData.h"
#include "game/ui/PopupOutLive.h"
#include "game/ui/UIButtonBooster.h"
#include "game/ui/UIIngame.h"
#include "game/utility/Utility.h"
#include "tests/support/GameHarness.h"

using nGame::nController::GameLogic;
using nGame::nController::PersistentData;
using nGame::nUI::PopupOutLive;
using nGame::nUI::UIIngame;

namespace {

class HudTest : public pinfall::test::HarnessTest {
protected:
    HudTest() : HarnessTest(pinfall::test::HarnessOptions::Screens()) {}
    UIIngame& Hud() { return *UIIngame::Instance(*world); }
    engine::Node* Marker() { return Hud().txtLevel->GetNode()->GetChild(0); }
};

TEST_F(HudTest, TutorialLineOnlyOnTheLevelsThatIntroduceABlocker) {
    Boot();
    struct Case {
        int level;
        const char* line;
    };
    const Case cases[] = {{10, nullptr},
                          {11, "Use flower-shaped \r\nscrews as required"},
                          {12, nullptr},
                          {26, "Screws linked together \r\nmove as one"},
                          {41, "Gather any three screws \r\nto break the ice"},
                          {56, "The Gate opens or closes \r\nwith every movement"},
                          {71, "Pick the bomb before \r\nyou run out of moves"}};
    for (const Case& c : cases) {
        Hud().ShowMainUI(c.level);
        EXPECT_EQ(Hud().txtLevel->text, "LEVEL " + std::to_string(c.level));
        EXPECT_EQ(Hud().txtTutorial->GetNode()->IsActiveSelf(), c.line != nullptr) << c.level;
        if (c.line) {
            EXPECT_EQ(Hud().txtTutorial->text, c.line);
        }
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
    Step(102);
    EXPECT_TRUE(GameLogic::gInstance(*world)->IsPause());
    Step(6);
    EXPECT_FALSE(GameLogic::gInstance(*world)->IsPause());
    EXPECT_FALSE(Hud().popupStartLevel->IsActiveSelf());
}

TEST_F(HudTest, RetryWithTheLastHeartShowsTheOutOfLivesPopup) {
    Boot();
    PersistentData::Live(*world).Value(1);
    PersistentData::LiveCounter(*world).Value(1800);
    PersistentData::LastActiveTime(*world).Value(nGame::nUtility::Utility::UtcText(clock->Now()));
    const int loads = world->GetScenes().LoadCount();
    Hud().OnClickRetry();
    Step(2);
    EXPECT_EQ(PersistentData::Live(*world).Value(), 0);
    EXPECT_EQ(world->GetScenes().LoadCount(), loads);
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

    PersistentData::PlayingLevel(*world).Value(4);
    drill->SetButtonBooster();
    EXPECT_TRUE(drill->goUnlock->IsActiveSelf());
    EXPECT_TRUE(drill->goItemAdd->IsActiveSelf());
    EXPECT_FALSE(drill->goItemCount->IsActiveSelf());
    PersistentData::CountBoosterDrill(*world).Value(2);  // refreshes by itself
    EXPECT_FALSE(drill->goItemAdd->IsActiveSelf());
    EXPECT_TRUE(drill->goItemCount->IsActiveSelf());
    EXPECT_EQ(drill->txtItemTotal->text, "2");
}

}  // namespace
