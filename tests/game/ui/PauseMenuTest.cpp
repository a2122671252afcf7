// The back key: with nothing up it opens the pause menu (the board stops taking taps), it closes the
// topmost popup that has a close, and it leaves alone a popup that asks for a choice.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "game/component/screw/Screw.h"
#include "game/controller/GameLogic.h"
#include "game/ui/BackKey.h"
#include "game/ui/PopupBack.h"
#include "game/ui/PopupLose.h"
#include "game/ui/PopupPauseMenu.h"
#include "game/ui/PopupSetting.h"
#include "tests/game/board/BoardLevels.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using nGame::nUI::PopupPauseMenu;

class PauseMenuTest : public HarnessTest {
protected:
    PauseMenuTest() : HarnessTest(HarnessOptions::Board(Fixture("one_box"))) {}
    void Back() {
        world->GetInput().QueueKeyDown(engine::KeyCode::Escape);
        Step(1);
        world->GetInput().QueueKeyUp(engine::KeyCode::Escape);
        Step(1);
    }
    // Made by the back key on first use.
    PopupPauseMenu& Menu() { return *world->FindObjectOfType<nGame::nUI::BackKey>()->Menu(); }
};

TEST_F(PauseMenuTest, BackOpensThePauseMenuThatStopsTheBoardAndBackAgainResumes) {
    Back();
    ASSERT_TRUE(Menu().IsShow());
    EXPECT_TRUE(Logic()->IsPause());
    TapScrew(ScrewById("s1"));
    EXPECT_EQ(ScrewById("s1")->currentState, nGame::eScrewState::InBar) << "the board takes no tap";
    Back();
    EXPECT_FALSE(Menu().IsShow());
    EXPECT_FALSE(Logic()->IsPause());
    TapScrew(ScrewById("s1"));
    EXPECT_EQ(ScrewById("s1")->currentState, nGame::eScrewState::InBox);
}

TEST_F(PauseMenuTest, TheMenuResumesOpensTheSettingsOrLeavesTheGame) {
    Back();
    ASSERT_TRUE(Menu().btnSettings->IsActiveSelf());
    Menu().OnClickSettings();
    auto* settings = nGame::nUI::PopupSetting::gInstance(*world);
    EXPECT_TRUE(settings->IsShow());
    EXPECT_FALSE(Menu().IsShow());
    Step(30);
    Back();  // the settings have a close: back closes them
    EXPECT_FALSE(settings->IsShow());
    Step(30);
    Menu().openSettings = nullptr;
    Back();
    EXPECT_FALSE(Menu().btnSettings->IsActiveSelf()) << "no settings screen: no button";
    EXPECT_FALSE(world->GetServices().IsQuitRequested());
    Menu().OnClickQuit();
    EXPECT_TRUE(world->GetServices().IsQuitRequested());
}

TEST_F(PauseMenuTest, BackClosesTheTopmostPopupWithACloseAndLeavesAChoiceAlone) {
    auto* lose = nGame::nUI::PopupLose::gInstance(*world);
    ASSERT_NE(lose, nullptr);
    int closed = 0;
    auto* back = nGame::nUI::PopupBack::Add(lose->GetNode(), [&] { ++closed; });
    lose->SShow();
    Step(30);
    Back();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Menu().IsShow());
    // The pause menu is drawn over the lose popup: back closes the menu, the other stays.
    Menu().SShow();
    Step(30);
    Back();
    EXPECT_FALSE(Menu().IsShow());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(lose->IsShow());
    // Without a close the popup waits for its choice, and the pause menu does not open over it.
    back->onBack = nullptr;
    Back();
    EXPECT_TRUE(lose->IsShow());
    EXPECT_FALSE(Menu().IsShow());
}

}  // namespace
}  // namespace pinfall::test
