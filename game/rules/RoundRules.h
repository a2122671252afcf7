#pragma once
// The round's verdicts on plain records: is the player out of space, can a box be filled from the row,
// which waiting screws a box change takes, is the board locked by shutters, and what a move advances.
#include <optional>
#include <vector>

#include "game/rules/BoardFacts.h"
#include "game/rules/TapRules.h"

namespace nGame::nRules {

class RoundRules {
public:
    RoundRules() = delete;

    // Moves made on an uncovered iced screw before its ice breaks for good.
    static constexpr int kIceCracks = 3;

    // Asked half a second after a screw has landed. Each step is kept with the value its log line
    // prints; a step that was not reached stays empty.
    struct OutOfSpace {
        std::optional<int> freeSlot;  // the row's first free slot: no verdict needed
        bool currentFull = false;
        // The current box is full: a waiting screw will jump into the next box.
        std::optional<bool> nextTakesAWaitingScrew;
        // A box change runs: the colours of the next and the current box (-1 for none).
        std::optional<int> changeNextColour, changeCurrentColour;
        // The change can still take a waiting screw (into the next box, or the current one's colour).
        bool savedByChange = false;
        bool lost = false;
    };
    static OutOfSpace OutOfSpaceVerdict(const QueueFacts& queue, const HoldingRowFacts& row);

    // What a box that has just filled starts: the change to the next box; with the extra box in use, the
    // double change once both boxes are full, and nothing before.
    enum class BoxChange { None, Single, Double };
    static BoxChange ChangeWhenABoxFills(const QueueFacts& queue);

    // A waiting screw would jump into the box: its colour, and an empty slot of its shape.
    static bool CanFillBox(const BoxFacts& box, const HoldingRowFacts& row);
    // A screw of that colour waits in the row.
    static bool HasColour(const HoldingRowFacts& row, int colour);

    // The waiting screws that jump into the boxes when a box arrives or the extra box opens: row slots
    // in row order, each with the box slot it takes (the ones before it already taken).
    struct Jump {
        int rowSlot = -1;
        TapRules::Place place;
    };
    static std::vector<Jump> TakenByBoxChange(QueueFacts queue, const HoldingRowFacts& row);

    // Some screw on the board still has its shutter shut (the lock's cheap first test).
    static bool HasClosedShutter(const std::vector<ScrewFacts>& screws);
    // The screws on the board, covered facts filled in, with nothing in motion: a closed shutter has
    // locked them for good. No screw can move, at least one would without its shutter, and the hammer
    // (when it can be had) could not uncover a screw instead.
    static bool IsLockedByShutter(const std::vector<ScrewFacts>& screws, bool hammerCanBreakABar);

    // What a move does to a screw's blockers: every uncovered screw's ice cracks, its shutter flips and
    // its bomb counts down.
    struct MoveAdvance {
        bool crackIce = false;
        bool flipShutter = false;
        bool tickBomb = false;
    };
    static MoveAdvance AdvancedByMove(const ScrewFacts& s);
    // The blockers after that advance.
    static Blockers Advanced(Blockers b, const MoveAdvance& a);
    // The ice is gone after this many cracks.
    static bool IceBreaks(int iceCount) { return iceCount >= kIceCracks; }
    // The bomb goes off when its counter, just ticked, is down to this.
    static bool BombGoesOff(int bombCounter) { return bombCounter <= 0; }
};

}  // namespace nGame::nRules
