/*
 * Pure functions over the board records, built in layers. TakesTap reads the blockers alone and
 * TapAnswer adds the screw's own cover, while PlugAnswer weighs the bar, the cover and the rope
 * partner without the blockers; CanMove needs both answers to agree. Placement is a chain of
 * fallbacks: current box, then the extra box, then the holding row. Slot searches run from index
 * 0, so the lowest match wins.
 */
#include "game/rules/TapRules.h"

namespace nGame::nRules {

bool TapRules::TakesTap(const Blockers& b) {
    // With a shutter present its open flag alone decides; the ice flag is read only when there is
    // none.
    return b.isShutter ? b.isShutterOpening : !b.isIce;
}

TapRules::Plug TapRules::PlugAnswer(const ScrewFacts& s) {
    if (!s.onBoard || s.covered) return Plug::Stays;
    // No value means no partner in play, which counts as nothing holding the screw.
    if (s.partnerCovered.value_or(false)) return Plug::PartnerHeld;
    return Plug::Goes;
}

TapRules::Tap TapRules::TapAnswer(const ScrewFacts& s) {
    if (!TakesTap(s.blockers)) return Tap::Ignored;
    // A covered screw stays put either way, but answers, so the player sees why.
    if (s.onBoard && s.covered) return Tap::ShowCovered;
    return Tap::Plug;
}

bool TapRules::CanMove(const ScrewFacts& s) {
    return TapAnswer(s) == Tap::Plug && PlugAnswer(s) == Plug::Goes;
}

std::optional<int> TapRules::MatchSlot(const BoxFacts& box, eScrewShape shape) {
    for (size_t i = 0; i < box.slots.size(); ++i)
        if (!box.slots[i].filled && box.slots[i].shape == shape) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> TapRules::FreeSlot(const BoxFacts& box) {
    for (size_t i = 0; i < box.slots.size(); ++i)
        if (!box.slots[i].filled) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> TapRules::FreeSlot(const HoldingRowFacts& row) {
    for (size_t i = 0; i < row.size(); ++i)
        if (row[i].IsEmpty()) return static_cast<int>(i);
    return std::nullopt;
}

bool TapRules::BoxFits(const BoxFacts& box, int colour, eScrewShape shape) {
    return box.colour == colour && MatchSlot(box, shape).has_value();
}

TapRules::Place TapRules::BoxPlaceFor(int colour, eScrewShape shape, const QueueFacts& queue) {
    using W = Place::Where;
    // A colour match without a fitting slot falls through to the next test instead of ending the
    // search.
    if (queue.current && queue.current->colour == colour)
        if (const auto slot = MatchSlot(*queue.current, shape)) return {W::CurrentBox, *slot};
    if (queue.isExtraBoxUsed && queue.next && queue.next->colour == colour)
        if (const auto slot = FreeSlot(*queue.next)) return {W::NextBox, *slot};
    return {};
}

TapRules::Place TapRules::PlaceFor(int colour, eScrewShape shape, const QueueFacts& queue,
                                   const HoldingRowFacts& row) {
    if (const Place box = BoxPlaceFor(colour, shape, queue); box.InBox()) return box;
    if (const auto slot = FreeSlot(row)) return {Place::Where::HoldingRow, *slot};
    return {};
}

}  // namespace nGame::nRules
