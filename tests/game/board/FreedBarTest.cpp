// A bar that nothing holds any more falls through the board: it never comes to rest on a bar of its own
// layer below it (where it would look in play and hide screws), and once below the board it is switched
// off.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/component/bar/Bar.h"
#include "game/component/screw/Screw.h"
#include "tests/game/board/BoardLevels.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using nGame::eScrewState;
using nGame::nGameComponent::nBar::Bar;
using Screw = GameHarness::Screw;

TEST(FreedBar, FallsThroughItsOwnLayerAndLeavesTheBoard) {
    // Two bars of one layer, one above the other; the upper one hangs on a single screw, so one tap
    // frees it straight over the lower one.
    LevelRecord level =
        MakeLevel(5, {Box(eColorType::Red, 3)},
                  {MakeLayer(1, eColorType::Blue,
                             {MakeBar("Upper", {0, 3}, {MakeScrew("u", eColorType::Red, {0, 0})}),
                              MakeBar("Lower", {0, 0},
                                      {MakeScrew("l1", eColorType::Red, {-1.4f, 0}),
                                       MakeScrew("l2", eColorType::Red, {1.4f, 0})})})});
    GameHarness g(GameHarness::WriteLevel(level, "freed_bar"));
    ASSERT_TRUE(g.Started());
    g.Step(10);
    Screw* u = g.ScrewById("u");
    Bar* upper = u->_bar.Get();
    Bar* lower = g.ScrewById("l1")->_bar.Get();
    ASSERT_NE(upper, lower);
    engine::Node* upperNode = upper->GetNode();
    const engine::Vec3 lowerAt = lower->GetNode()->GetPosition();
    EXPECT_FALSE(upper->IsFreed());

    g.TapScrew(u);
    EXPECT_TRUE(upper->IsFreed());
    EXPECT_TRUE(upper->_collider2D->IsTrigger());
    // Falling freely it passes the lower bar within a second; resting on it, it would stay at y 0.5 or so.
    g.Step(60);
    EXPECT_LT(upperNode->GetPosition().y, lowerAt.y - 2);
    EXPECT_EQ(lower->GetNode()->GetPosition(), lowerAt) << "the lower bar was not struck";
    EXPECT_FALSE(lower->IsFreed());
    // Below the board it is off, and nothing of it covers the lower bar's screws.
    EXPECT_TRUE(g.StepUntil([&] { return !upperNode->IsActiveSelf(); }, 240));
    EXPECT_LT(upperNode->GetPosition().y, Bar::kOffBoardY);
    g.Step(30);
    g.TapScrew(g.ScrewById("l1"));
    EXPECT_EQ(g.ScrewById("l1")->currentState, eScrewState::InBox);
}

}  // namespace
}  // namespace pinfall::test
