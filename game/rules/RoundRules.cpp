/*
 * Answers the round's questions from the records passed in and keeps no state, so the same input
 * gives the same verdict. Matching a screw to a box is left to TapRules, which keeps these
 * verdicts in step with where a tapped screw would go. The out-of-space check stops at the first
 * reason to play on. A move is applied in two steps: AdvancedByMove picks what changes, and
 * Advanced returns the changed copy.
 */
#include "game/rules/RoundRules.h"

namespace nGame::nRules {

RoundRules::BoxChange RoundRules::ChangeWhenABoxFills(const QueueFacts& queue) {
    if (!queue.isExtraBoxUsed) return BoxChange::Single;
    const bool bothFull = queue.current && queue.current->isFullBox && queue.next && queue.next->isFullBox;
    return bothFull ? BoxChange::Double : BoxChange::None;
}

bool RoundRules::CanFillBox(const BoxFacts& box, const HoldingRowFacts& row) {
    for (const auto& slot : row)
        if (!slot.IsEmpty() && TapRules::BoxFits(box, *slot.colour, slot.shape)) return true;
    return false;
}

// An empty slot holds no colour, and an empty optional never equals an int, so it needs no test of
// its own.
bool RoundRules::HasColour(const HoldingRowFacts& row, int colour) {
    for (const auto& slot : row)
        if (slot.colour == colour) return true;
    return false;
}

RoundRules::OutOfSpace RoundRules::OutOfSpaceVerdict(const QueueFacts& queue, const HoldingRowFacts& row) {
    OutOfSpace v;
    v.freeSlot = TapRules::FreeSlot(row);
    if (v.freeSlot) return v;
    v.currentFull = queue.current && queue.current->isFullBox;
    // A waiting screw saves the level only if it will really jump into the next box: its colour and a
    // free slot of its shape. A colour match alone would leave the row full with no flight left to
    // check again.
    const bool nextFills = queue.next && CanFillBox(*queue.next, row);
    if (v.currentFull) {
        v.nextTakesAWaitingScrew = nextFills;
        if (nextFills) return v;
    }
    if (queue.isBoxMoving) {
        v.changeNextColour = queue.next ? queue.next->colour : -1;
        v.changeCurrentColour = queue.current ? queue.current->colour : -1;
        v.savedByChange = nextFills || (queue.current && HasColour(row, queue.current->colour));
        if (v.savedByChange) return v;
    }
    v.lost = true;
    return v;
}

// The queue is taken by value so that each jump can mark its slot filled in the copy. When two
// waiting screws fit only one remaining slot, the first in row order gets it and the second stays.
std::vector<RoundRules::Jump> RoundRules::TakenByBoxChange(QueueFacts queue, const HoldingRowFacts& row) {
    std::vector<Jump> out;
    for (size_t i = 0; i < row.size(); ++i) {
        if (row[i].IsEmpty()) continue;
        const TapRules::Place place = TapRules::BoxPlaceFor(*row[i].colour, row[i].shape, queue);
        if (!place.InBox()) continue;
        BoxFacts& box = place.where == TapRules::Place::Where::CurrentBox ? *queue.current : *queue.next;
        box.slots[static_cast<size_t>(place.slot)].filled = true;
        out.push_back({static_cast<int>(i), place});
    }
    return out;
}

bool RoundRules::HasClosedShutter(const std::vector<ScrewFacts>& screws) {
    for (const auto& s : screws)
        if (s.onBoard && s.blockers.isShutter && !s.blockers.isShutterOpening) return true;
    return false;
}

bool RoundRules::IsLockedByShutter(const std::vector<ScrewFacts>& screws, bool hammerCanBreakABar) {
    if (!HasClosedShutter(screws)) return false;
    bool anyCovered = false, shutterHoldsAMove = false;
    for (const auto& s : screws) {
        if (!s.onBoard) continue;
        if (TapRules::CanMove(s)) return false;  // a move is still there
        const bool covered = s.covered || s.partnerCovered.value_or(false);
        anyCovered |= covered;
        // Without its shutter this screw would be taken.
        Blockers open = s.blockers;
        // Only the shutter is lifted, so a screw that is also iced still refuses the tap and does
        // not count.
        open.isShutter = false;
        shutterHoldsAMove |= !covered && s.blockers.isShutter && TapRules::TakesTap(open);
    }
    if (!shutterHoldsAMove) return false;  // frozen or buried, not shut: not the shutter's doing
    // The hammer helps only where a bar covers a screw or its partner; with nothing covered the
    // lock stands even if it can be had.
    return !(anyCovered && hammerCanBreakABar);
}

RoundRules::MoveAdvance RoundRules::AdvancedByMove(const ScrewFacts& s) {
    if (s.covered) return {};
    return {s.blockers.isIce, s.blockers.isShutter, s.blockers.isBomb};
}

Blockers RoundRules::Advanced(Blockers b, const MoveAdvance& a) {
    // The count goes up before the test: with kIceCracks at 3, a count of 2 becomes 3 and clears
    // isIce.
    if (a.crackIce && ++b.iceCount >= kIceCracks) b.isIce = false;
    if (a.flipShutter) b.isShutterOpening = !b.isShutterOpening;
    if (a.tickBomb) --b.bombCounter;
    return b;
}

}  // namespace nGame::nRules
