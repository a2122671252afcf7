// What one frame shows and takes: a scene built at the end of a frame is drawn with its real values,
// and a tap that a UI element handles in one frame stays off the board; counters never wrap.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/controller/GameLogic.h"
#include "game/controller/GameManager.h"
#include "game/controller/LiveController.h"
#include "game/controller/PersistentData.h"
#include "game/ui/CoinController.h"
#include "game/ui/PopupSetting.h"
#include "lib/zanth/ui/UIButton.h"
#include "tests/support/GameHarness.h"

using nGame::nController::LiveController;
using nGame::nController::PersistentData;
using nGame::nUI::PopupSetting;
using nGame::nUI::nButtonCoin::CoinController;
using pinfall::test::GameHarness;

namespace {

// Corners 0 and 2 lie opposite each other, so their average is the middle. The result is in screen
// coordinates, which is what the pointer queue takes; the node must have a RectTransform.
engine::Vec2 ScreenCentre(engine::World& w, engine::Node* node) {
    const auto corners = node->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return w.GetUI().CanvasToScreen((corners[0] + corners[2]) * 0.5f);
}

TEST(FrameEdgesTest, ASceneLoadedInAFrameIsDrawnWithItsValuesNotPlaceholders) {
    GameHarness g(GameHarness::Fixture("one_box"));
    PersistentData::Coin(g.World()).Value(250);
    PersistentData::Live(g.World()).Value(3);
    const int loads = g.World().GetScenes().LoadCount();
    // With a delay of 0 the load happens inside the single step below, which the load count
    // confirms. The texts are then read without another frame, so they must have been filled in
    // during the load's own frame.
    nGame::nController::GameManager::Instance(g.World())->DelayDoFunction(
        0, [&] { g.World().GetScenes().LoadScene(nGame::kGameScene); });
    g.Step(1);
    ASSERT_EQ(g.World().GetScenes().LoadCount(), loads + 1);
    // No further frame: this is what the next picture shows.
    EXPECT_EQ(CoinController::gInstance(g.World())->txtCoinAmount->text, "250");
    EXPECT_EQ(LiveController::gInstance(g.World())->txtLive->text, "3");
    EXPECT_NE(LiveController::gInstance(g.World())->txtTime->text, "FULL");
}

TEST(FrameEdgesTest, APressAndReleaseInOneFrameOnAPopupButtonStaysOffTheBoard) {
    GameHarness g(GameHarness::Fixture("one_box"));
    auto* popup = PopupSetting::gInstance(g.World());
    ASSERT_NE(popup, nullptr);
    popup->SShow();
    g.Step(60);
    ASSERT_TRUE(g.Logic()->IsPause());
    engine::Node* close = nullptr;
    for (auto* b : popup->GetNode()->GetComponentsInChildren<lib::zanth::UI::Button::UIButton>(true))
        if (b->GetNode()->GetName() == "BtnClose") close = b->GetNode();
    ASSERT_NE(close, nullptr);
    const engine::Vec2 at = ScreenCentre(g.World(), close);
    // The board's last pointer position serves as the witness: it must not change if the board
    // never sees the tap.
    const engine::Vec2 before = g.Logic()->lastMousePosition;
    auto& input = g.World().GetInput();
    // Press and release are queued together so that one step handles both. The popup closes and
    // the pause ends within that same frame, so the pause alone can't be what shields the board;
    // the press must also be marked as consumed.
    input.QueuePointerDown(at);
    input.QueuePointerUp(at);
    g.Step(1);
    EXPECT_FALSE(popup->IsShow()) << "the button took the tap";
    EXPECT_FALSE(g.Logic()->IsPause());
    EXPECT_TRUE(input.PointerDownConsumed());
    EXPECT_EQ(g.Logic()->lastMousePosition, before) << "the board did not take it too";
}

TEST(FrameEdgesTest, CoinsSaturateAtTheIntRange) {
    GameHarness g(GameHarness::Fixture("one_box"));
    // Adding 100 gives 2147483700, which is 53 above the largest int, 2147483647. The balance must
    // stop at that limit instead of wrapping to a negative number.
    PersistentData::Coin(g.World()).Value(2147483600);
    CoinController::gInstance(g.World())->FlyCoinVfx(100, {0, 0, 0});
    EXPECT_EQ(PersistentData::Coin(g.World()).Value(), std::numeric_limits<int>::max());
}

}  // namespace
