// The round's verdicts on plain records: no world, no frames.
#include <gtest/gtest.h>

#include "game/rules/RoundRules.h"

namespace nGame::nRules {
namespace {

constexpr auto kPhillips = eScrewShape::Phillips;
constexpr auto kStar = eScrewShape::Star;
using Where = TapRules::Place::Where;

// The full flag is passed in and not worked out from the slots. Each slot pair is a shape and
// whether that slot is taken.
BoxFacts Box(int colour, std::vector<BoxSlotFacts> slots, bool full = false) {
    return {colour, std::move(slots), full};
}
BoxFacts FullBox(int colour) {
    return Box(colour, {{kPhillips, true}}, true);
}

TEST(RoundRulesTest, OutOfSpaceVerdict) {
    // Both places are taken, by a Phillips of colour 1 and a star of colour 2; an empty {} entry
    // would be a free place. Every case but the first reuses this row, so whether a box helps
    // turns on these two screws.
    const HoldingRowFacts fullRow = {{1, kPhillips}, {2, kStar}};
    struct Case {
        const char* name;
        QueueFacts queue;
        HoldingRowFacts row;
        std::optional<int> freeSlot;
        bool currentFull;
        std::optional<bool> nextTakes;
        // Set only in the cases whose queue has its third value true, a box change under way; -1
        // stands for a box that is not there.
        std::optional<int> changeNext, changeCurrent;
        bool lost;
    };
    // With a change under way, the losing cases are those where the current box's colour waits
    // nowhere in the row. Colour 1 waits there, so that landing goes on although the box's free
    // slot is a star and the waiting screw a Phillips. 4, 5 and -1 do not wait, so those cases are
    // lost, even the one whose next box has the waiting colour 2.
    const Case cases[] = {
        {"a free slot: no verdict",
         {Box(1, {{kPhillips, false}})},
         {{1, kPhillips}, {}},
         1,
         false,
         {},
         {},
         {},
         false},
        {"row full, the box open and no change",
         {Box(3, {{kPhillips, false}})},
         fullRow,
         {},
         false,
         {},
         {},
         {},
         true},
        {"row full, the box full, a waiting screw of the next box's colour and shape",
         {FullBox(4), Box(2, {{kStar, false}})},
         fullRow,
         {},
         true,
         true,
         {},
         {},
         false},
        {"row full, the box full, the next box's colour but not its shape",
         {FullBox(4), Box(2, {{kPhillips, false}}), true},
         fullRow,
         {},
         true,
         false,
         2,
         4,
         true},
        {"the last box: full, nothing after it",
         {FullBox(4), {}, true},
         fullRow,
         {},
         true,
         false,
         -1,
         4,
         true},
        {"a landing while the change runs: the arriving box takes a waiting colour",
         {Box(1, {{kStar, false}}), Box(6, {{kPhillips, false}}), true},
         fullRow,
         {},
         false,
         {},
         6,
         1,
         false},
        {"a landing while the change runs: nothing waiting fits",
         {Box(5, {{kStar, false}}), Box(6, {}), true},
         fullRow,
         {},
         false,
         {},
         6,
         5,
         true},
        {"no boxes left and the change for good", {{}, {}, true}, fullRow, {}, false, {}, -1, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = RoundRules::OutOfSpaceVerdict(c.queue, c.row);
        EXPECT_EQ(v.freeSlot, c.freeSlot);
        EXPECT_EQ(v.currentFull, c.currentFull);
        EXPECT_EQ(v.nextTakesAWaitingScrew, c.nextTakes);
        EXPECT_EQ(v.changeNextColour, c.changeNext);
        EXPECT_EQ(v.changeCurrentColour, c.changeCurrent);
        EXPECT_EQ(v.lost, c.lost);
        // This has no column because it follows from two others. The third case is not lost but
        // has no change colours, so it expects false; the landing on colour 1 has them and is not
        // lost, so it expects true.
        EXPECT_EQ(v.savedByChange, c.changeNext.has_value() && !c.lost);
    }
}

TEST(RoundRulesTest, ABoxChangeTakesWaitingScrewsInRowOrderUntilTheSlotsRunOut) {
    // Three red screws wait, two of them Phillips; the red box has one Phillips and one star slot.
    const HoldingRowFacts row = {{5, kPhillips}, {3, kPhillips}, {5, kPhillips}, {}, {5, kStar}};
    // Row place 0 takes the Phillips slot, which leaves the red Phillips at place 2 without one,
    // and place 4 takes the star slot. A slot given out must count as taken for the rest of the
    // pass, or place 2 would jump as well. The blue box takes nothing because the extra box is not
    // in use.
    const QueueFacts queue{Box(5, {{kPhillips, false}, {kStar, false}}), Box(3, {{kStar, false}})};
    const auto jumps = RoundRules::TakenByBoxChange(queue, row);
    ASSERT_EQ(jumps.size(), 2u);
    EXPECT_EQ(jumps[0].rowSlot, 0);
    EXPECT_EQ(jumps[0].place.slot, 0);
    EXPECT_EQ(jumps[1].rowSlot, 4);
    EXPECT_EQ(jumps[1].place.slot, 1);
    EXPECT_TRUE(RoundRules::CanFillBox(*queue.current, row));
    EXPECT_FALSE(RoundRules::CanFillBox(*queue.next, row));  // blue waits, but as a Phillips

    // With the extra box open the waiting box takes its colour too, whatever the slot's shape.
    QueueFacts extra = queue;
    extra.isExtraBoxUsed = true;
    const auto both = RoundRules::TakenByBoxChange(extra, row);
    // The third jump is the blue Phillips at row place 1, into the blue box's star slot. It comes
    // second because the list follows the row, not the boxes.
    ASSERT_EQ(both.size(), 3u);
    EXPECT_EQ(both[1].rowSlot, 1);
    EXPECT_EQ(both[1].place.where, Where::NextBox);
}

TEST(RoundRulesTest, WhatAFullBoxStarts) {
    using Change = RoundRules::BoxChange;
    const BoxFacts open = Box(1, {{kPhillips, false}});
    struct Case {
        const char* name;
        QueueFacts queue;
        Change change;
    };
    // The fourth value of a queue says the extra box is in use. Without it a full current box is
    // enough for a single change, with or without a successor. With it nothing starts until both
    // boxes are full.
    const Case cases[] = {
        {"the current box filled", {FullBox(1), open}, Change::Single},
        {"the last box filled", {FullBox(1)}, Change::Single},
        {"extra box: the current one full, the waiting one not",
         {FullBox(1), open, false, true},
         Change::None},
        {"extra box: the waiting one full, the current one not",
         {open, FullBox(2), false, true},
         Change::None},
        {"extra box: both full", {FullBox(1), FullBox(2), false, true}, Change::Double},
        {"extra box with nothing waiting", {FullBox(1), {}, false, true}, Change::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoundRules::ChangeWhenABoxFills(c.queue), c.change);
    }
}

TEST(RoundRulesTest, WhatAMoveAdvances) {
    struct Case {
        const char* name;
        ScrewFacts screw;
        Blockers after;
        bool iceGone, bombOff;
    };
    // A bomb left at its default counter of 0 steps to -1 and still goes off, so the rule has to
    // accept values below zero. A covered screw keeps all three blockers as they are; one in a
    // slot is off the board yet still advances.
    const Case cases[] = {
        {"a plain screw: nothing", {}, {}, false, false},
        {"ice cracks", {.blockers = {.isIce = true}}, {.isIce = true, .iceCount = 1}, false, false},
        {"the third crack breaks it",
         {.blockers = {.isIce = true, .iceCount = 2}},
         {.isIce = false, .iceCount = 3},
         true,
         false},
        {"a shutter flips open",
         {.blockers = {.isShutter = true}},
         {.isShutter = true, .isShutterOpening = true},
         false,
         false},
        {"and shut",
         {.blockers = {.isShutter = true, .isShutterOpening = true}},
         {.isShutter = true},
         false,
         false},
        {"a bomb counts down",
         {.blockers = {.isBomb = true, .bombCounter = 2}},
         {.isBomb = true, .bombCounter = 1},
         false,
         false},
        {"and goes off at zero",
         {.blockers = {.isBomb = true, .bombCounter = 1}},
         {.isBomb = true, .bombCounter = 0},
         false,
         true},
        {"a bomb authored at zero goes off at once",
         {.blockers = {.isBomb = true}},
         {.isBomb = true, .bombCounter = -1},
         false,
         true},
        {"covered: nothing moves",
         {.covered = true, .blockers = {.isIce = true, .isShutter = true, .isBomb = true, .bombCounter = 1}},
         {.isIce = true, .isShutter = true, .isBomb = true, .bombCounter = 1},
         false,
         false},
        {"in a slot, uncovered, still counts",
         {.onBoard = false, .blockers = {.isShutter = true}},
         {.isShutter = true, .isShutterOpening = true},
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two steps: first which blockers this move touches, judged from the whole screw, then the
        // new values, worked out from the blockers alone. Being covered can therefore matter only
        // in the first.
        const auto advance = RoundRules::AdvancedByMove(c.screw);
        const Blockers b = RoundRules::Advanced(c.screw.blockers, advance);
        EXPECT_EQ(b.isIce, c.after.isIce);
        EXPECT_EQ(b.iceCount, c.after.iceCount);
        EXPECT_EQ(b.isShutterOpening, c.after.isShutterOpening);
        EXPECT_EQ(b.bombCounter, c.after.bombCounter);
        EXPECT_EQ(advance.crackIce && RoundRules::IceBreaks(b.iceCount), c.iceGone);
        // The flag has to be checked with the counter: a plain screw's counter is 0, the very
        // value at which a bomb goes off, and only tickBomb tells the two apart.
        EXPECT_EQ(advance.tickBomb && RoundRules::BombGoesOff(b.bombCounter), c.bombOff);
    }
}

TEST(RoundRulesTest, TheShutterLock) {
    const ScrewFacts shut{.blockers = {.isShutter = true}};
    const ScrewFacts open{.blockers = {.isShutter = true, .isShutterOpening = true}};
    const ScrewFacts buried{.covered = true};
    const ScrewFacts iced{.blockers = {.isIce = true}};
    const ScrewFacts shutOverIce{.blockers = {.isIce = true, .isShutter = true}};
    const ScrewFacts landed{.onBoard = false};
    const ScrewFacts heldByPartner{.partnerCovered = true};
    struct Case {
        const char* name;
        std::vector<ScrewFacts> screws;
        bool hammer;
        bool locked;
    };
    // Locked takes two things: a closed shutter on the board with no ice under it, and no screw
    // left to move. Landed screws give neither, so they do not unlock two shut ones, and one alone
    // is not locked. With the hammer at hand a buried screw counts as a way on.
    const Case cases[] = {
        {"only shut screws", {shut, shut, landed}, false, true},
        {"an open shutter is a move", {shut, open}, false, false},
        {"a plain screw is a move", {shut, {}}, false, false},
        {"a shut screw and a buried one, no hammer", {shut, buried}, false, true},
        {"a shut screw and a buried one, the hammer could uncover it", {shut, buried}, true, false},
        {"shut over ice: frozen, not shut", {shutOverIce, iced}, false, false},
        {"no closed shutter at all", {buried, iced}, false, false},
        {"a rope pair held by its covered partner is no move", {shut, heldByPartner}, false, true},
        {"only landed screws", {landed}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoundRules::IsLockedByShutter(c.screws, c.hammer), c.locked);
    }
}

}  // namespace
}  // namespace nGame::nRules
