// Win and lose decisions and their timing, to the frame at 60 fps.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/GameSetup.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameLogic.h"
#include "game/controller/HoleSlotParent.h"
#include "game/controller/PersistentData.h"
#include "game/ui/PopupLose.h"
#include "game/ui/PopupWin.h"
#include "tests/game/board/BoardLevels.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {
namespace {

using nGame::nGameComponent::nScrewBox::BoxScrew;
using Screw = GameHarness::Screw;

TEST(Win, OutOfBoxThirtyNineFramesAfterTheLastLanding) {
    GameHarness g(GameHarness::Fixture("one_box"));
    ASSERT_TRUE(g.Started());
    long lastLanding = -1;
    for (const char* id : {"s1", "s2"})
        g.ScrewById(id)->onPlugToHole.Subscribe([&] { lastLanding = g.Frame(); });
    g.TapScrew(g.ScrewById("s1"));
    g.Step(15);
    g.TapScrew(g.ScrewById("s2"));
    g.StepSeconds(3);
    ASSERT_GT(lastLanding, 0);
    EXPECT_EQ(g.FrameOfLog("Out Of Box"), lastLanding + 39);
    EXPECT_EQ(g.CountLog("Out Of Box"), 1);
    EXPECT_TRUE(g.Win()->IsShow());
    EXPECT_TRUE(g.Logic()->IsPause());
    EXPECT_EQ(nGame::GetPlayResult(g.World()), nGame::PlayResult::Win);
}

// A one-slot row: the screw that fills it loses the level 1.0 s after its move tween ended.
TEST(Lose, FullRowShowsLoseOneSecondAfterTheMoveTween) {
    auto level =
        PairedLevel(1, {Box(eColorType::Red, 1)}, {{"g", eColorType::Green}, {"r", eColorType::Red}});
    GameHarness g(GameHarness::WriteLevel(level, "lose_timing"));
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
    EXPECT_TRUE(g.Logic()->IsLose());
}

TEST(Lose, SeveralChecksShowTheLoseOnce) {
    auto level = PairedLevel(2, {Box(eColorType::Red, 1)},
                             {{"g1", eColorType::Green}, {"g2", eColorType::Green}, {"r", eColorType::Red}});
    GameHarness g(GameHarness::WriteLevel(level, "lose_once"));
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
    auto level = PairedLevel(
        c.duringSlide ? 3 : 2,
        {Box(eColorType::Red, 1), Box(eColorType::Blue, 1), Box(eColorType::Yellow, 1)},
        {{"r", eColorType::Red}, {"g", eColorType::Green}, {"w", c.waiting}, {"k", eColorType::Red}});
    GameHarness g(GameHarness::WriteLevel(level, c.name));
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
        EXPECT_GE(g.CountLog(std::to_string(nextId) + " " + std::to_string(currentId)), 1)
            << "checked in the wrong phase";
    }
    g.StepSeconds(2);
    EXPECT_EQ(g.CountLog("Show Lose"), c.loses ? 1 : 0);
    EXPECT_EQ(g.Logic()->IsLose(), c.loses);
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

// One slot, one red box of one slot, a green screw no box takes. A flight's check runs 63 frames after
// its tap and loses 30 frames later; a filled last box opens the win 84 frames after its screw's tap.
LevelRecord OneSlotOneBox() {
    return PairedLevel(1, {Box(eColorType::Red, 1)}, {{"g", eColorType::Green}, {"r", eColorType::Red}});
}

TEST(Outcome, ABoxFilledUnderTheLosePopupNeitherCountsTheLevelNorMovesRetryOn) {
    GameHarness g(GameHarness::WriteLevel(OneSlotOneBox(), "lose_then_fill"));
    ASSERT_TRUE(g.Started());
    g.TapScrew(g.ScrewById("g"));  // fills the row; its check finds the red box still open
    g.Step(29);
    g.TapScrew(g.ScrewById("r"));
    ASSERT_TRUE(g.StepUntil([&] { return g.CountLog("Out Of Box") > 0; }, 300));
    g.Step(30);
    ASSERT_LT(g.FrameOfLog("Show Lose"), g.FrameOfLog("Out Of Box"));
    EXPECT_TRUE(g.Logic()->IsLose());
    EXPECT_FALSE(g.Win()->IsShow());
    EXPECT_EQ(nGame::nController::PersistentData::PlayingLevel(g.World()).Value(), 0);
    EXPECT_EQ(nGame::GetPlayResult(g.World()), nGame::PlayResult::Lose);

    g.Lose()->OnClickRetry();
    ASSERT_TRUE(g.StepUntil([&] { return g.Level() && g.Level()->GetScrew().size() == 2; }));
    EXPECT_EQ(nGame::GetShownLevel(g.World()), 1);
    EXPECT_EQ(nGame::GetPlayResult(g.World()), nGame::PlayResult::None);
}

TEST(Outcome, ALoseCheckStillPendingAtTheWinShowsNoLosePopup) {
    GameHarness g(GameHarness::WriteLevel(OneSlotOneBox(), "win_then_check"));
    ASSERT_TRUE(g.Started());
    g.TapScrew(g.ScrewById("r"));
    g.Step(5);
    g.TapScrew(g.ScrewById("g"));  // fills the row; its check runs after the win
    ASSERT_TRUE(g.StepUntil([&] { return g.CountLog("__SHOW__LOSE__") > 0; }, 300));
    g.Step(30);
    ASSERT_LT(g.FrameOfLog("Out Of Box"), g.FrameOfLog("__SHOW__LOSE__"));
    EXPECT_EQ(g.CountLog("Show Lose"), 0);
    EXPECT_FALSE(g.Lose()->IsShow());
    EXPECT_TRUE(g.Win()->IsShow());
    EXPECT_EQ(nGame::GetPlayResult(g.World()), nGame::PlayResult::Win);
    EXPECT_EQ(nGame::nController::PersistentData::PlayingLevel(g.World()).Value(), 1);
}

// The round owner's rules on their own, as reports arrive in a live game.
TEST(Outcome, TheRoundOwnerOrdersReportsAndContinues) {
    using nGame::nController::RoundChange;
    using nGame::nController::RoundState;
    enum Act { Win, LoseSpace, LoseBomb, Continue };
    struct Case {
        const char* name;
        std::vector<Act> acts;
        std::vector<std::string> changes;  // "from>to:loseID"
        RoundState end;
    };
    const std::vector<Case> cases = {
        {"win", {Win, LoseSpace, Win}, {"0>1:-1"}, RoundState::Won},
        {"first_loss_holds", {LoseBomb, LoseSpace}, {"0>2:1"}, RoundState::Lost},
        {"continue_plays_on", {LoseBomb, Continue, LoseSpace}, {"0>2:1", "2>0:1", "0>2:0"}, RoundState::Lost},
        {"win_waits_for_the_continue",
         {LoseSpace, Win, Continue},
         {"0>2:0", "2>0:0", "0>1:-1"},
         RoundState::Won},
        {"no_continue_from_play", {Continue, Win, Continue}, {"0>1:-1"}, RoundState::Won},
    };
    for (const Case& c : cases) {
        GameHarness g(GameHarness::Fixture("one_box"));
        ASSERT_TRUE(g.Started());
        auto& logic = *g.Logic();
        std::vector<std::string> seen;
        logic.onRoundChanged.Subscribe([&](const RoundChange& ch) {
            seen.push_back(std::to_string(static_cast<int>(ch.from)) + ">" +
                           std::to_string(static_cast<int>(ch.to)) + ":" + std::to_string(ch.loseID));
        });
        for (Act a : c.acts) {
            if (a == Win) logic.ReportWin();
            if (a == LoseSpace) logic.ReportLose(0);
            if (a == LoseBomb) logic.ReportLose(1);
            if (a == Continue) logic.Continue();
        }
        EXPECT_EQ(seen, c.changes) << c.name;
        EXPECT_EQ(logic.GetRoundState(), c.end) << c.name;
        g.Step(1);
        EXPECT_EQ(g.Win()->IsShow(), c.end == RoundState::Won) << c.name;
        if (c.end == RoundState::Lost) {
            EXPECT_TRUE(g.Lose()->IsShow()) << c.name;
            EXPECT_EQ(g.Lose()->loseID, logic.GetLoseID()) << c.name;
        }
    }
}

TEST(Outcome, ALostBoardTakesNoTapEvenUnpaused) {
    GameHarness g(GameHarness::WriteLevel(OneSlotOneBox(), "lost_unpaused"));
    ASSERT_TRUE(g.Started());
    g.Logic()->ReportLose(0);
    g.Logic()->Pause(false);  // the out-of-lives popup over a lost board leaves the flag down
    g.TapScrew(g.ScrewById("r"));
    g.Step(5);
    EXPECT_EQ(g.ScrewById("r")->currentState, nGame::eScrewState::InBar);
}

}  // namespace
}  // namespace pinfall::test
