// Ice and shutters: what counts as a move, covered screws keeping their state, and the tap filter.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/component/screw/Screw.h"
#include "game/controller/HoleSlotParent.h"
#include "game/controller/PersistentData.h"
#include "game/ui/UIIngame.h"
#include "lib/zanth/ui/UIButton.h"
#include "tests/game/blockers/BlockerLevels.h"

namespace pinfall::test {
namespace {

using nGame::eScrewState;
using Screw = GameHarness::Screw;

// Two iced screws; the second starts under a balanced bar pinned at its centre by one grey screw, so
// the move that removes that screw finds it still covered.
LevelRecord IceLevel() {
    LevelRecord level = RedLevel({"ice", "p1", "covered", "p2", "p3", "p4"});
    Rec(level, "ice").isIce = true;
    Rec(level, "covered").isIce = true;
    level.layers.push_back(MakeLayer(
        2, eColorType::Yellow,
        {MakeBar("Cover", {-1.4f, 5.1f}, {MakeScrew("c", eColorType::Grey, {0, 0})}, 90, "board/bar_2")}));
    level.boxes.push_back(Box(eColorType::Grey, 1));
    return level;
}

TEST(Ice, CracksOncePerUncoveredMoveAndACoveredMoveCostsAFourth) {
    GameHarness g(GameHarness::WriteLevel(IceLevel(), "ice"));
    ASSERT_TRUE(g.Started());
    g.Step(10);
    Screw* ice = g.ScrewById("ice");
    Screw* covered = g.ScrewById("covered");
    ASSERT_TRUE(covered->IsBlocked());
    ASSERT_TRUE(ice->goIce);

    g.TapScrew(ice);  // frozen: refused, and no move
    EXPECT_EQ(ice->currentState, eScrewState::InBar);
    EXPECT_EQ(ice->iceCount, 0);

    g.TapScrew(g.ScrewById("c"));  // the cover's only screw: the cover still lies there in this frame
    EXPECT_EQ(ice->iceCount, 1);
    EXPECT_EQ(covered->iceCount, 0);
    EXPECT_EQ(ice->iceAnim->GetCurrentStateName(), "IceCrack1");
    g.StepSeconds(1);
    ASSERT_FALSE(covered->IsBlocked());

    g.TapScrew(g.ScrewById("p1"));
    g.TapScrew(g.ScrewById("p2"));
    EXPECT_EQ(ice->iceCount, 3);
    EXPECT_FALSE(ice->isIce);
    EXPECT_TRUE(ice->goIce);  // broken ice stays, showing its last state
    EXPECT_EQ(ice->iceAnim->GetCurrentStateName(), "IceCrack3");
    EXPECT_EQ(covered->iceCount, 2);
    g.TapScrew(covered);
    EXPECT_EQ(covered->currentState, eScrewState::InBar);

    g.TapScrew(g.ScrewById("p3"));  // the fourth move breaks the ice that was covered once
    EXPECT_EQ(covered->iceCount, 3);
    EXPECT_EQ(ice->iceCount, 3);  // broken ice no longer counts
    g.TapScrew(covered);
    EXPECT_EQ(covered->currentState, eScrewState::InBox);
    g.TapScrew(ice);
    EXPECT_EQ(ice->currentState, eScrewState::InBox);
}

TEST(Shutter, OpenAtStartClosesAfterOneMoveAndLogsEachFlip) {
    LevelRecord level = RedLevel({"open", "p1", "both", "p2"});
    Rec(level, "open").isShutter = true;
    Rec(level, "open").isShutterOpening = true;
    // Ice under a shutter: the shutter decides.
    Rec(level, "both").isShutter = true;
    Rec(level, "both").isIce = true;
    GameHarness g(GameHarness::WriteLevel(level, "shutter_open"));
    ASSERT_TRUE(g.Started());
    g.Step(10);
    Screw* open = g.ScrewById("open");
    Screw* both = g.ScrewById("both");
    ASSERT_TRUE(both->goIce);  // start-up gives it the ice body only
    ASSERT_FALSE(both->goShutter);
    ASSERT_TRUE(both->isShutter);

    const size_t mark = g.LogMark();
    g.TapScrew(g.ScrewById("p1"));
    EXPECT_FALSE(open->isShutterOpening);
    EXPECT_TRUE(both->isShutterOpening);
    EXPECT_EQ(g.LogSince(mark),
              (std::vector<std::string>{"isShutterOpening True", "isShutterOpening False"}));
    g.TapScrew(open);  // closed now: refused
    EXPECT_EQ(open->currentState, eScrewState::InBar);
    g.TapScrew(both);  // open shutter, whatever its ice
    EXPECT_EQ(both->currentState, eScrewState::InBox);
    EXPECT_FALSE(both->isShutter);  // placed: its shutter is gone for good
    EXPECT_TRUE(open->isShutterOpening);
    g.TapScrew(open);
    EXPECT_EQ(open->currentState, eScrewState::InBox);
}

}  // namespace
}  // namespace pinfall::test

namespace pinfall::test {
namespace {

// A screw jumping from the row into an arriving box and a booster are not moves: nothing ticks.
TEST(Ice, JumpsAndBoostersAreNotMoves) {
    LevelRecord level =
        PairedLevel(5, {Box(eColorType::Red, 1), Box(eColorType::Blue, 1), Box(eColorType::Green, 1)},
                    {{"b", eColorType::Blue}, {"r", eColorType::Red}, {"ice", eColorType::Green}});
    Rec(level, "ice").isIce = true;
    GameHarness g(GameHarness::WriteLevel(level, "ice_jump"));
    ASSERT_TRUE(g.Started());
    nGame::nController::PersistentData::PlayingLevel(g.World()).Value(14);
    nGame::nController::PersistentData::CountBoosterDrill(g.World()).Value(1);
    g.Step(10);
    Screw* ice = g.ScrewById("ice");
    g.TapScrew(g.ScrewById("b"));  // waits in the row
    g.TapScrew(g.ScrewById("r"));  // fills the red box
    ASSERT_EQ(ice->iceCount, 2);
    ASSERT_TRUE(g.StepUntil([&] { return g.ScrewById("b")->currentState == eScrewState::InBox; }, 200));
    Press(g, nGame::nUI::UIIngame::Instance(g.World())->btnBoosterHole);
    g.StepSeconds(1.6);
    EXPECT_EQ(g.Row()->slots.size(), 6u);
    EXPECT_EQ(ice->iceCount, 2);
}

}  // namespace
}  // namespace pinfall::test
