// Win and lose decisions and their timing, to the frame at 60 fps.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/GameSetup.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/screw/Screw.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameLogic.h"
#include "game/controller/HoleSlotParent.h"
#include "game/ui/PopupWin.h"
#include "tests/game/board/BoardLevels.h"
#include "tests/support/GameTestWorld.h"

namespace pinfall::test {
namespace {

using nGame::nGameComponent::nScrewBox::BoxScrew;
using Screw = GameTestWorld::Screw;

TEST(Win, OutOfBoxThirtyNineFramesAfterTheLastLanding) {
    GameTestWorld g(GameTestWorld::Fixture("one_box"));
    ASSERT_TRUE(g.Started());
    long lastLanding = -1;
    for (const char* id : {"s1", "s2"}) g.ScrewById(id)->onPlugToHole.Subscribe([&] { lastLanding = g.Frame(); });
    g.TapScrew(g.ScrewById("s1"));
    g.Step(15);
    g.TapScrew(g.ScrewById("s2"));
    g.StepSeconds(3);
    ASSERT_GT(lastLanding, 0);
    EXPECT_EQ(g.FrameOfLog("Out Of Box"), lastLanding + 39);
    EXPECT_EQ(g.CountLog("Out Of Box"), 1);
    EXPECT_TRUE(g.Win()->IsShow());
    EXPECT_TRUE(g.Logic()->isPause);
    EXPECT_EQ(nGame::GetPlayResult(g.World()), nGame::PlayResult::Win);
}

// A one-slot row: the screw that fills it loses the level 1.0 s after its move tween ended.
TEST(Lose, FullRowShowsLoseOneSecondAfterTheMoveTween) {
    auto level = PairedLevel(1, {Box(eColorType::Red, 1)}, {{"g", eColorType::Green}, {"r", eColorType::Red}});
    GameTestWorld g(GameTestWorld::WriteLevel(level, "lose_timing"));
    ASSERT_TRUE(g.Started());
    Screw* s = g.ScrewById("g");
    g.TapScrew(s);
    long tweenEnd = -1;
    ASSERT_TRUE(g.StepUntil([&] {
        if (tweenEnd < 0 && s->GetNode()->GetLocalPosition() == engine::Vec3{0, 0, 0}) tweenEnd = g.Frame();
        return g.CountLog("__SHOW__LOSE__") > 0;
    }));
    EXPECT_EQ(g.FrameOfLog("__SHOW__LOSE__"), tweenEnd + 60);
    EXPECT_EQ(g.FrameOfLog("__LOSE__"), tweenEnd + 30);
    EXPECT_EQ(g.CountLog("Show Lose"), 1);
    EXPECT_TRUE(g.Logic()->isLose);
}

TEST(Lose, SeveralChecksShowTheLoseOnce) {
    auto level = PairedLevel(2, {Box(eColorType::Red, 1)},
                             {{"g1", eColorType::Green}, {"g2", eColorType::Green}, {"r", eColorType::Red}});
    GameTestWorld g(GameTestWorld::WriteLevel(level, "lose_once"));
    ASSERT_TRUE(g.Started());
    g.TapScrew(g.ScrewById("g1"));
    g.Step(5);
    g.TapScrew(g.ScrewById("g2"));
    g.StepSeconds(3);
    EXPECT_EQ(g.CountLog("__SHOW__LOSE__"), 2);
    EXPECT_EQ(g.CountLog("Show Lose"), 1);
    // A tap now is dropped: the pop-up pauses the board.
    g.TapScrew(g.ScrewById("r"));
    EXPECT_EQ(g.ScrewById("r")->currentState, nGame::eScrewState::InBar);
}

// Boxes red, blue, yellow of one slot each; the red screw fills the first box. A flight ends its move
// tween 33 frames after the tap and checks 30 frames later; the red box is full 45 frames after its
// tap, closes for 39 frames, then its successor slides in for 39 more. The waiting screws are tapped so
// that their checks run while the red box closes, or while the blue box slides in. The red screw's own
// check runs while the box closes; in the sliding cases a red screw waits too, so that check passes.
struct ChangeCase {
    const char* name;
    bool duringSlide;
    eColorType waiting;  // next to it waits a green screw, which no box takes
    bool loses;
};

class LoseDuringChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(LoseDuringChange, WaitingScrewOfTheChangingBoxesSaves) {
    const ChangeCase& c = GetParam();
    auto level = PairedLevel(c.duringSlide ? 3 : 2,
                             {Box(eColorType::Red, 1), Box(eColorType::Blue, 1), Box(eColorType::Yellow, 1)},
                             {{"r", eColorType::Red}, {"g", eColorType::Green}, {"w", c.waiting}, {"k", eColorType::Red}});
    GameTestWorld g(GameTestWorld::WriteLevel(level, c.name));
    ASSERT_TRUE(g.Started());
    BoxScrew* red = g.Queue()->GetCurrentBox();
    g.TapScrew(g.ScrewById("r"));
    g.Step(c.duringSlide ? 37 : 1);
    if (c.duringSlide) g.TapScrew(g.ScrewById("k"));
    g.TapScrew(g.ScrewById("w"));
    g.TapScrew(g.ScrewById("g"));
    const int checks = c.duringSlide ? 4 : 3;
    ASSERT_TRUE(g.StepUntil([&] { return g.CountLog("__LOSE__") >= checks; }, 300));
    ASSERT_TRUE(red->isFullBox);
    // A full current box with a waiting screw of the next colour stops a check before the change test.
    const bool savedEarly = !c.duringSlide && c.waiting == eColorType::Blue;
    const int nextId = static_cast<int>(c.duringSlide ? eColorType::Yellow : eColorType::Blue);
    const int currentId = static_cast<int>(c.duringSlide ? eColorType::Blue : eColorType::Red);
    if (!savedEarly) {
        EXPECT_GE(g.CountLog(std::to_string(nextId) + " " + std::to_string(currentId)), 1) << "checked in the wrong phase";
    }
    g.StepSeconds(2);
    EXPECT_EQ(g.CountLog("Show Lose"), c.loses ? 1 : 0);
    EXPECT_EQ(g.Logic()->isLose, c.loses);
}

INSTANTIATE_TEST_SUITE_P(
    Board, LoseDuringChange,
    ::testing::Values(ChangeCase{"closing_next_colour_waits", false, eColorType::Blue, false},
                      ChangeCase{"closing_current_colour_waits", false, eColorType::Red, false},
                      ChangeCase{"closing_later_colour_waits", false, eColorType::Yellow, true},
                      ChangeCase{"closing_other_colour", false, eColorType::Pink, true},
                      ChangeCase{"sliding_next_colour_waits", true, eColorType::Yellow, false},
                      ChangeCase{"sliding_arriving_colour_waits", true, eColorType::Blue, false},
                      ChangeCase{"sliding_other_colour", true, eColorType::Pink, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pinfall::test
