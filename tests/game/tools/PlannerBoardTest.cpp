// The planner's board and search on small boards built by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/tools/Planner.h"
#include "game/tools/PlannerBoard.h"

namespace nGame::nTools {
namespace {

using Place = PlannerBoard::Place;

struct ScrewSpec {
    int colour, shape, bar;
    std::vector<int> cover;
    int link = -1;
};

// A board of screws on bars, boxes of three Phillips slots by colour, and a row of `row` slots.
PlannerBoard Make(const std::vector<ScrewSpec>& screws, const std::vector<int>& boxColours, int row) {
    auto layout = std::make_shared<PlannerBoard::Layout>();
    for (const auto& s : screws) {
        layout->screws.push_back({s.colour, s.shape, s.bar, s.link, s.cover, {}});
        layout->bars = std::max(layout->bars, s.bar + 1);
        for (int c : s.cover) layout->bars = std::max(layout->bars, c + 1);
    }
    PlannerBoard b(layout);
    for (int c : boxColours) b.boxes.push_back({c, {3, 0, 0, 0}});
    b.rowCap = row;
    return b;
}

TEST(PlannerBoardTest, FillingABoxBringsTheNextWhichTakesItsWaitingScrews) {
    // Two red (0) then a blue (1) box; blue screws tapped first wait in the row.
    std::vector<ScrewSpec> s;
    for (int i = 0; i < 3; ++i) s.push_back({1, 0, 0, {}});
    for (int i = 0; i < 3; ++i) s.push_back({0, 0, 1, {}});
    PlannerBoard b = Make(s, {0, 1}, 5);
    b.Tap(0);
    b.Tap(1);
    EXPECT_EQ(b.rowUsed, 2);
    for (int i = 3; i < 6; ++i) b.Tap(i);
    EXPECT_EQ(b.box, 1u);
    EXPECT_EQ(b.rowUsed, 0);
    EXPECT_EQ(b.boxes[1].free[0], 1);
    b.Tap(2);
    EXPECT_TRUE(b.Won());
}

TEST(PlannerBoardTest, ABarLeavesWithItsLastScrewAndUncoversWhatLayUnder) {
    // Screw 2 lies under bar 0, which screws 0 and 1 pin.
    PlannerBoard b = Make({{0, 0, 0, {}}, {0, 0, 0, {}}, {0, 0, 1, {0}}}, {0}, 5);
    EXPECT_FALSE(b.CanTap(2));
    EXPECT_EQ(b.Frees(0), 0);
    b.Tap(0);
    EXPECT_EQ(b.Frees(1), 1);
    b.Tap(1);
    EXPECT_TRUE(b.CanTap(2));
}

TEST(PlannerBoardTest, AFullRowLosesUnlessTheMoveEmptiesIt) {
    // A row of two: a wrong screw, then one more wrong screw fills it.
    PlannerBoard b = Make({{1, 0, 0, {}}, {1, 0, 0, {}}, {0, 0, 1, {}}}, {0, 1}, 2);
    b.Tap(0);
    EXPECT_FALSE(b.lost);
    b.Tap(1);
    EXPECT_TRUE(b.lost);
    EXPECT_FALSE(b.CanTap(2));
}

TEST(PlannerBoardTest, BlockersAdvanceOnlyWhenUncovered) {
    PlannerBoard b = Make({{0, 0, 0, {}}, {0, 0, 0, {}}, {0, 0, 1, {}}, {0, 0, 2, {0}}}, {0, 0}, 5);
    b.blockers[2] = {true, 1, false, false, false, 0};  // two cracks to go
    b.blockers[3] = {false, 0, false, false, true, 1};  // covered by bar 0 while screw 1 pins it
    EXPECT_FALSE(b.CanTap(2));
    b.Tap(0);
    EXPECT_EQ(b.blockers[2].iceCount, 2);
    EXPECT_EQ(b.BombLeft(3), 1);
    // Screw 1 takes bar 0's last pin; the bar still covers the bomb in that move, then leaves.
    b.Tap(1);
    EXPECT_EQ(b.BombLeft(3), 1);
    EXPECT_FALSE(b.lost);
    EXPECT_TRUE(b.CanTap(2));
    b.Tap(2);
    EXPECT_TRUE(b.lost);  // the bomb's last move
}

TEST(PlannerBoardTest, AScrewThatTakesTheTapsMeantForAnotherGoesFirst) {
    auto layout = std::make_shared<PlannerBoard::Layout>();
    layout->bars = 2;
    layout->screws = {{0, 0, 0, -1, {}, {1}}, {0, 0, 1, -1, {}, {}}};  // screw 1 lies over screw 0's spot
    PlannerBoard b(layout);
    b.boxes.push_back({0, {2, 0, 0, 0}});
    b.rowCap = 5;
    EXPECT_EQ(b.Moves(), std::vector<int>{1});
    b.Tap(1);
    EXPECT_EQ(b.Moves(), std::vector<int>{0});
}

TEST(PlannerBoardTest, ARopePairMovesTogetherAndWaitsForItsPartner) {
    PlannerBoard b = Make({{0, 0, 0, {}, 2}, {0, 0, 1, {}}, {1, 0, 2, {1}, 0}}, {0, 1}, 5);
    EXPECT_FALSE(b.CanTap(0));  // its partner lies under bar 1
    b.Tap(1);
    ASSERT_TRUE(b.CanTap(0));
    b.Tap(0);
    EXPECT_EQ(b.place[2], Place::Row);
}

TEST(PlannerTest, FindsTheOnlyWinningOrderWhereParkingFirstLoses) {
    // A row of two. Red box first, blue second. The red screws lie under a bar pinned by two blue screws:
    // the blues must be parked first, then the reds go in and the blues follow from the row.
    std::vector<ScrewSpec> s = {{1, 0, 0, {}}, {1, 0, 0, {}}, {1, 0, 1, {}}};
    for (int i = 0; i < 3; ++i) s.push_back({0, 0, 2, {0}});
    PlannerBoard b = Make(s, {0, 1}, 3);
    const Planner::Line line = Planner::FindWin(b, 1000);
    ASSERT_TRUE(line.won);
    PlannerBoard replay = b;
    for (int t : line.taps) {
        ASSERT_TRUE(replay.CanTap(t));
        replay.Tap(t);
    }
    EXPECT_TRUE(replay.Won());
}
TEST(PlannerTest, ParksATickingBombAlthoughTapsIntoTheBoxAreThere) {
    // Three red screws fit the box; a blue bomb with one move left must leave the board first.
    PlannerBoard b =
        Make({{0, 0, 0, {}}, {0, 0, 0, {}}, {0, 0, 0, {}}, {1, 0, 1, {}}, {1, 0, 1, {}}, {1, 0, 1, {}}},
             {0, 1}, 4);
    b.blockers[3] = {false, 0, false, false, true, 1};
    const Planner::Line line = Planner::FindWin(b, 1000);
    ASSERT_TRUE(line.won);
    EXPECT_EQ(line.taps.front(), 3);
}

TEST(PlannerTest, TheSafestWinHoldsTheFewestScrewsInTheRow) {
    // Blue screw 0 alone pins the bar over the reds: parking it alone wins holding one screw; parking the
    // other blues as well wins too, but holds three.
    std::vector<ScrewSpec> s = {{1, 0, 0, {}}, {1, 0, 1, {}}, {1, 0, 1, {}}};
    for (int i = 0; i < 3; ++i) s.push_back({0, 0, 2, {0}});
    PlannerBoard b = Make(s, {0, 1}, 5);
    const Planner::Line safest = Planner::FindSafestWin(b, 1000);
    ASSERT_TRUE(safest.won);
    PlannerBoard replay = b;
    int peak = 0;
    for (int t : safest.taps) {
        replay.Tap(t);
        peak = std::max(peak, replay.rowUsed);
    }
    EXPECT_TRUE(replay.Won());
    EXPECT_EQ(peak, 1);
    EXPECT_FALSE(Planner::FindWin(b, 1000, {}, {}, 0).won);
}

TEST(PlannerTest, LookaheadTakesTheTapThatUncoversTheBoxsColour) {
    // Red box. Screw 0 (blue) pins bar 0 alone, over two reds; screw 1 (blue) pins nothing useful.
    PlannerBoard b =
        Make({{1, 0, 0, {}}, {1, 0, 1, {}}, {0, 0, 2, {0}}, {0, 0, 2, {0}}, {0, 0, 3, {0}}}, {0, 1}, 3);
    EXPECT_EQ(Planner::BestWithin(b, b.Moves(), 2), 0);
    EXPECT_EQ(Planner::BestWithin(b, {}, 2), -1);
}
}  // namespace
}  // namespace nGame::nTools
