// The move: the bar lets go in the tap's own frame, and waiting screws jump from the holding row into a
// box that has just arrived.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/component/bar/Bar.h"
#include "game/component/bar/BarHole.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/screw/Screw.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/HoleSlotParent.h"
#include "tests/game/board/BoardLevels.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using nGame::eScrewState;
using nGame::nGameComponent::nScrewBox::BoxScrew;
using Screw = GameHarness::Screw;

int BoxIndexOf(BoxScrew& box, Screw* s) {
    for (size_t i = 0; i < box.slots.size(); ++i)
        if (box.slots[i]->screw.Get() == s) return static_cast<int>(i);
    return -1;
}

TEST(Placement, BarLetsGoInTheTapFrameAndMovesOnTheNextStep) {
    GameHarness g(GameHarness::Fixture("one_box"));
    ASSERT_TRUE(g.Started());
    g.Step(30);
    Screw* s = g.ScrewById("s1");
    auto* hole = s->_barHole.Get();
    ASSERT_NE(hole, nullptr);
    auto* joint = hole->joint.Get();
    ASSERT_TRUE(joint->IsEnabled());
    engine::Node* bar = s->_bar->GetNode();
    const engine::Vec3 before = bar->GetPosition();
    g.Step(5);
    EXPECT_EQ(bar->GetPosition(), before);  // two pins hold it still

    g.TapScrew(s);
    EXPECT_EQ(s->currentState, eScrewState::InBox);
    EXPECT_FALSE(hole->IsAnchoring());
    EXPECT_FALSE(joint->IsEnabled());
    EXPECT_EQ(s->_barHole.Get(), nullptr);
    EXPECT_EQ(bar->GetPosition(), before);  // this frame's physics step ran before the tap
    g.Step(1);
    EXPECT_GT((bar->GetPosition() - before).Length(), 1e-4f);  // swinging about the other screw
}

TEST(Placement, BarSwingsAboutItsLastScrewThenFallsWhenItIsGone) {
    GameHarness g(GameHarness::Fixture("one_box"));
    ASSERT_TRUE(g.Started());
    g.Step(30);
    Screw* s1 = g.ScrewById("s1");
    Screw* s2 = g.ScrewById("s2");
    engine::Node* bar = s1->_bar->GetNode();
    const engine::Vec3 pivot = s2->GetNode()->GetPosition();
    const float arm = (bar->GetPosition() - pivot).Length();
    const engine::Vec3 start = bar->GetPosition();

    g.TapScrew(s1);
    g.Step(40);
    EXPECT_GT((bar->GetPosition() - start).Length(), 0.3f);
    EXPECT_NEAR((bar->GetPosition() - pivot).Length(), arm, 0.05f);  // held at s2's hole

    g.Step(40);  // s1 has landed; the box takes s2 as well
    const engine::Vec3 beforeFall = bar->GetPosition();
    g.TapScrew(s2);
    EXPECT_FALSE(s2->_barHole);
    g.Step(60);
    EXPECT_LT(bar->GetPosition().y, beforeFall.y - 3);  // nothing holds it any more
}

// An uncovered shutter toggles once for every successful move, twice for a rope pair; a covered one
// never toggles, and a refused tap toggles nothing.
TEST(Placement, ShuttersToggleOncePerMoveOfEachScrew) {
    ScrewRecord shutter = MakeScrew("open", eColorType::Red, {-1.4f, 0});
    shutter.isShutter = true;
    ScrewRecord hidden = MakeScrew("hidden", eColorType::Red, {-1.4f, 0});
    hidden.isShutter = true;
    ScrewRecord r1 = MakeScrew("r1", eColorType::Red, {-1.4f, 0});
    r1.link = "r2";
    LevelRecord level = MakeLevel(
        5, {Box(eColorType::Red, 8)},
        {MakeLayer(1, eColorType::Blue,
                   {MakeBar("Shutter", {0, 6}, {shutter, MakeScrew("p1", eColorType::Red, {1.4f, 0})}),
                    MakeBar("Hidden", {0, 2}, {hidden, MakeScrew("p2", eColorType::Red, {1.4f, 0})}),
                    MakeBar("Rope", {0, -2}, {r1, MakeScrew("r2", eColorType::Red, {1.4f, 0})})}),
         // Covers "hidden" at level (-1.4, 2) and nothing else.
         MakeLayer(2, eColorType::Yellow,
                   {MakeBar("Cover", {-1.4f, 2},
                            {MakeScrew("c1", eColorType::Grey, {-1.6f, 0}),
                             MakeScrew("c2", eColorType::Grey, {1.6f, 0})},
                            90)})});
    level.boxes.push_back(Box(eColorType::Grey, 2));
    GameHarness g(GameHarness::WriteLevel(level, "shutter_toggle"));
    ASSERT_TRUE(g.Started());
    g.Step(10);
    Screw* open = g.ScrewById("open");
    Screw* covered = g.ScrewById("hidden");
    ASSERT_TRUE(covered->IsBlocked());
    ASSERT_FALSE(open->isShutterOpening);

    g.TapScrew(g.ScrewById("p1"));
    EXPECT_TRUE(open->isShutterOpening);
    EXPECT_FALSE(covered->isShutterOpening);

    g.TapScrew(covered);  // closed and covered: refused, nothing ticks
    EXPECT_TRUE(open->isShutterOpening);

    g.TapScrew(g.ScrewById("r1"));
    EXPECT_FALSE(open->isShutterOpening);
    ASSERT_TRUE(g.StepUntil([&] { return g.ScrewById("r2")->currentState != eScrewState::InBar; }, 30));
    EXPECT_TRUE(open->isShutterOpening);
    EXPECT_FALSE(covered->isShutterOpening);
}

// Red box, then blue; blue screws wait in the row for the blue box.
LevelRecord JumpLevel() {
    return PairedLevel(5, {Box(eColorType::Red, 2), Box(eColorType::Blue, 2)},
                       {{"r1", eColorType::Red},
                        {"r2", eColorType::Red},
                        {"b1", eColorType::Blue},
                        {"b2", eColorType::Blue},
                        {"b3", eColorType::Blue},
                        {"g", eColorType::Green}});
}

TEST(Placement, WaitingScrewsJumpLeftmostFirstWhenTheBoxArrives) {
    GameHarness g(GameHarness::WriteLevel(JumpLevel(), "jump_leftmost"));
    ASSERT_TRUE(g.Started());
    auto& row = *g.Row();
    for (const char* id : {"b1", "b2", "b3"}) g.TapScrew(g.ScrewById(id));
    g.Step(60);
    g.TapScrew(g.ScrewById("r1"));
    g.TapScrew(g.ScrewById("r2"));
    BoxScrew* blue = g.Queue()->GetNextBox();
    ASSERT_TRUE(g.StepUntil([&] { return g.ScrewById("b1")->currentState == eScrewState::InBox; }, 300));
    EXPECT_FALSE(g.Queue()->isBoxMoving);  // not before the box has arrived
    EXPECT_EQ(g.Queue()->GetCurrentBox(), blue);
    g.Step(1);
    EXPECT_EQ(BoxIndexOf(*blue, g.ScrewById("b1")), 0);
    EXPECT_EQ(BoxIndexOf(*blue, g.ScrewById("b2")), 1);
    EXPECT_EQ(g.ScrewById("b3")->currentState, eScrewState::InHole);
    EXPECT_TRUE(row.slots[0]->IsEmpty());
    EXPECT_TRUE(row.slots[1]->IsEmpty());
    EXPECT_EQ(row.slots[2]->screw.Get(), g.ScrewById("b3"));
}

TEST(Placement, ScrewTappedWhileTheFullBoxClosesWaitsThenJumps) {
    GameHarness g(GameHarness::WriteLevel(JumpLevel(), "jump_closing"));
    ASSERT_TRUE(g.Started());
    auto& q = *g.Queue();
    BoxScrew* red = q.GetCurrentBox();
    BoxScrew* blue = q.GetNextBox();
    Screw* b1 = g.ScrewById("b1");
    Screw* b2 = g.ScrewById("b2");
    long b2Landed = -1, b2InBox = -1;
    b2->onPlugToHole.Subscribe([&] {
        if (b2Landed < 0) b2Landed = g.Frame();
    });

    g.TapScrew(g.ScrewById("r1"));
    g.TapScrew(g.ScrewById("r2"));
    ASSERT_TRUE(g.StepUntil([&] { return red->isFullBox; }));
    const long full = g.Frame();
    g.Step(4);
    g.TapScrew(b1);  // lands well before the blue box arrives
    g.Step(32);
    ASSERT_EQ(g.Frame() - full, 37);
    ASSERT_EQ(q.GetCurrentBox(), red);
    g.TapScrew(b2);  // still flying into the row when the blue box arrives
    EXPECT_EQ(b1->currentState, eScrewState::InHole);
    EXPECT_EQ(b2->currentState, eScrewState::InHole);
    EXPECT_EQ(BoxIndexOf(*blue, b1), -1);

    ASSERT_TRUE(g.StepUntil([&] { return !q.isBoxMoving; }));
    const long arrived = g.Frame();
    // 0.65 s closing + 0.65 s slide.
    EXPECT_EQ(arrived - full, 78);
    ASSERT_TRUE(g.StepUntil([&] {
        if (b2InBox < 0 && b2->currentState == eScrewState::InBox) b2InBox = g.Frame();
        return b2InBox >= 0;
    }));
    EXPECT_EQ(BoxIndexOf(*blue, b1), 0);
    EXPECT_EQ(BoxIndexOf(*blue, b2), 1);
    EXPECT_GT(b2Landed, arrived);
    EXPECT_GE(b2InBox, b2Landed);  // landed in the row first, then jumped
}

}  // namespace
}  // namespace pinfall::test
