// The tap rules on plain records: no world, no frames.
#include <gtest/gtest.h>

#include "game/rules/TapRules.h"

namespace nGame::nRules {
namespace {

using Tap = TapRules::Tap;
using Plug = TapRules::Plug;
using Where = TapRules::Place::Where;
constexpr auto kPhillips = eScrewShape::Phillips;
constexpr auto kStar = eScrewShape::Star;

Blockers Ice(int cracks = 0) {
    return {.isIce = true, .iceCount = cracks};
}
Blockers Shutter(bool open) {
    return {.isShutter = true, .isShutterOpening = open};
}
Blockers Bomb(int counter) {
    return {.isBomb = true, .bombCounter = counter};
}

TEST(TapRulesTest, TheTapFilterOverEveryBlockerState) {
    struct Case {
        const char* name;
        ScrewFacts screw;
        Tap tap;
        Plug plug;
        // In every row this is true exactly when the tap answers Plug and the plug answers Goes.
        // Neither alone is enough: an iced screw still has Goes, and a screw already in a slot
        // still has Plug.
        bool canMove;
    };
    // The order of the checks shows in the rows where two states meet. Ice answers before cover,
    // so an iced and covered screw ignores the tap. An open shutter over ice lets the tap through,
    // so the shutter speaks for the ice beneath it. A screw in a slot under a bar gets Plug and
    // not ShowCovered, so being off the board comes before being covered.
    const Case cases[] = {
        {"plain", {}, Tap::Plug, Plug::Goes, true},
        {"plain, covered", {.covered = true}, Tap::ShowCovered, Plug::Stays, false},
        {"iced", {.blockers = Ice()}, Tap::Ignored, Plug::Goes, false},
        {"iced, two cracks", {.blockers = Ice(2)}, Tap::Ignored, Plug::Goes, false},
        {"iced and covered: the ice answers first",
         {.covered = true, .blockers = Ice()},
         Tap::Ignored,
         Plug::Stays,
         false},
        {"shutter open", {.blockers = Shutter(true)}, Tap::Plug, Plug::Goes, true},
        {"shutter shut", {.blockers = Shutter(false)}, Tap::Ignored, Plug::Goes, false},
        {"shutter open over ice",
         {.blockers = {.isIce = true, .isShutter = true, .isShutterOpening = true}},
         Tap::Plug,
         Plug::Goes,
         true},
        {"shutter shut over no ice", {.blockers = {.isShutter = true}}, Tap::Ignored, Plug::Goes, false},
        {"bomb: no filter", {.blockers = Bomb(1)}, Tap::Plug, Plug::Goes, true},
        {"bomb, covered", {.covered = true, .blockers = Bomb(3)}, Tap::ShowCovered, Plug::Stays, false},
        {"rope, partner free", {.partnerCovered = false}, Tap::Plug, Plug::Goes, true},
        {"rope, partner covered", {.partnerCovered = true}, Tap::Plug, Plug::PartnerHeld, false},
        {"rope, both covered",
         {.covered = true, .partnerCovered = true},
         Tap::ShowCovered,
         Plug::Stays,
         false},
        {"already in a slot", {.onBoard = false}, Tap::Plug, Plug::Stays, false},
        {"in a slot under a bar", {.onBoard = false, .covered = true}, Tap::Plug, Plug::Stays, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TapRules::TapAnswer(c.screw), c.tap);
        // This answer leaves ice and shutters out and goes by board, cover and partner alone, so
        // it takes the tap's answer as well to keep an iced screw where it is.
        EXPECT_EQ(TapRules::PlugAnswer(c.screw), c.plug);
        EXPECT_EQ(TapRules::CanMove(c.screw), c.canMove);
    }
}

// The full flag stays false even with every slot taken, so the cases below depend on the slots
// alone.
BoxFacts Box(int colour, std::vector<BoxSlotFacts> slots) {
    return {colour, std::move(slots), false};
}

TEST(TapRulesTest, SlotChoiceByColourAndShape) {
    const BoxFacts redPhillipsStar = Box(5, {{kPhillips, false}, {kStar, false}});
    const BoxFacts redStarTaken = Box(5, {{kPhillips, false}, {kStar, true}});
    const BoxFacts blueStarFree = Box(3, {{kPhillips, true}, {kStar, false}});
    // Place 0 is taken, so the first free place is 1, the slot expected wherever the row is
    // chosen.
    const HoldingRowFacts rowFree = {{5, kPhillips}, {}, {}};
    const HoldingRowFacts rowFull = {{5, kPhillips}, {3, kStar}};
    struct Case {
        const char* name;
        int colour;
        eScrewShape shape;
        QueueFacts queue;
        HoldingRowFacts row;
        Where where;
        // Counts from 0 inside the chosen place, box or row; -1 goes with Nowhere.
        int slot;
    };
    // The order is the current box, then the waiting box if the extra box is in use, then the row.
    // The current box wants colour and shape, the waiting one colour only: a Phillips of colour 3
    // goes into slot 1, a star slot, as slot 0 is taken.
    const Case cases[] = {
        {"the current box's slot of its shape",
         5,
         kStar,
         {redPhillipsStar, blueStarFree},
         rowFree,
         Where::CurrentBox,
         1},
        {"its shape is taken: the row's first free slot",
         5,
         kStar,
         {redStarTaken, blueStarFree},
         rowFree,
         Where::HoldingRow,
         1},
        {"another colour: the row", 3, kStar, {redPhillipsStar, blueStarFree}, rowFree, Where::HoldingRow, 1},
        {"the waiting box is shut without the extra box",
         3,
         kStar,
         {redPhillipsStar, blueStarFree},
         rowFull,
         Where::Nowhere,
         -1},
        {"extra box: the waiting box's first empty slot, whatever its shape",
         3,
         kPhillips,
         {redPhillipsStar, blueStarFree, false, true},
         rowFree,
         Where::NextBox,
         1},
        {"extra box: the current box still comes first",
         5,
         kPhillips,
         {redPhillipsStar, Box(5, {{kPhillips, false}}), false, true},
         rowFree,
         Where::CurrentBox,
         0},
        {"extra box full: the row",
         3,
         kStar,
         {redPhillipsStar, Box(3, {{kStar, true}}), false, true},
         rowFree,
         Where::HoldingRow,
         1},
        {"no box at all", 5, kPhillips, {}, rowFree, Where::HoldingRow, 1},
        {"row full and no box slot: nowhere", 5, kStar, {redStarTaken}, rowFull, Where::Nowhere, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto place = TapRules::PlaceFor(c.colour, c.shape, c.queue, c.row);
        EXPECT_EQ(place.where, c.where);
        EXPECT_EQ(place.slot, c.slot);
        // The box-only ask (waiting screws) never lands in the row.
        const auto box = TapRules::BoxPlaceFor(c.colour, c.shape, c.queue);
        // A place in either box must come out the same without the row; a place in the row turns
        // into Nowhere, as for the screw of another colour.
        EXPECT_EQ(box.where, place.InBox() ? c.where : Where::Nowhere);
    }
}

}  // namespace
}  // namespace nGame::nRules
