#pragma once
// Which screw takes a tap and where a placed screw goes. The game's tap, the rope partner's follow-up,
// the holding row's waiting screws, the bots and the planner all decide here, on plain records.
#include <optional>

#include "game/rules/BoardFacts.h"

namespace nGame::nRules {

class TapRules {
public:
    TapRules() = delete;

    // The blockers' filter: ice refuses every tap, a shutter lets one through only while open.
    static bool TakesTap(const Blockers& b);

    // A screw asked to move (a tap that got through, or a rope partner's follow-up): it stays (out of
    // its bar already, or covered), it is held by its covered partner (both shake), or it goes.
    enum class Plug { Stays, PartnerHeld, Goes };
    static Plug PlugAnswer(const ScrewFacts& s);

    // A tap on the screw: ignored by its blockers, answered with the covering bars lit up, or passed on
    // to the move (which may still refuse it, see PlugAnswer).
    enum class Tap { Ignored, ShowCovered, Plug };
    static Tap TapAnswer(const ScrewFacts& s);

    // A tap on the screw now would move it.
    static bool CanMove(const ScrewFacts& s);

    struct Place {
        enum class Where { Nowhere, CurrentBox, NextBox, HoldingRow };
        Where where = Where::Nowhere;
        int slot = -1;  // in the box's slots or the row's, in their order
        bool InBox() const { return where == Where::CurrentBox || where == Where::NextBox; }
    };
    // A box slot for a screw of that colour and shape: the current box's first empty slot of its shape;
    // failing that, with the extra box in use, the waiting box's first empty slot whatever its shape.
    static Place BoxPlaceFor(int colour, eScrewShape shape, const QueueFacts& queue);
    // Where a moving screw lands: a box slot as above, else the first free holding slot, else nowhere.
    static Place PlaceFor(int colour, eScrewShape shape, const QueueFacts& queue, const HoldingRowFacts& row);

    // The box's first empty slot of that shape.
    static std::optional<int> MatchSlot(const BoxFacts& box, eScrewShape shape);
    // The box's first empty slot, whatever its shape.
    static std::optional<int> FreeSlot(const BoxFacts& box);
    // The row's first empty slot.
    static std::optional<int> FreeSlot(const HoldingRowFacts& row);
    // The box is of that colour and has an empty slot of that shape.
    static bool BoxFits(const BoxFacts& box, int colour, eScrewShape shape);
};

}  // namespace nGame::nRules
