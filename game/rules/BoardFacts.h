#pragma once
// The board as the play rules see it: plain records that the game fills in from its pieces, and the
// bots and the planner from boards of their own. Whether a screw is covered is the physics query's
// answer, filled in by whoever holds the physics; nothing here asks it.
#include <optional>
#include <vector>

#include "game/config/GameTypes.h"

namespace nGame::nRules {

// A screw's own blockers, under the names the screw gives them.
struct Blockers {
    bool isIce = false;
    int iceCount = 0;  // cracks so far
    bool isShutter = false;
    bool isShutterOpening = false;
    bool isBomb = false;
    int bombCounter = 0;
};

struct ScrewFacts {
    int colour = 0;  // the screw's ScrewId
    eScrewShape shape = eScrewShape::Phillips;
    int layer = 0;
    bool onBoard = true;   // still in its bar
    bool covered = false;  // a bar of a higher layer lies over its centre
    Blockers blockers;
    // The rope partner's covered fact, for a screw with a partner still in play.
    std::optional<bool> partnerCovered;
};

struct BoxSlotFacts {
    eScrewShape shape = eScrewShape::Phillips;
    bool filled = false;  // a screw is in it or on its way (a slot that is gone counts as filled)
};

struct BoxFacts {
    int colour = 0;
    std::vector<BoxSlotFacts> slots;
    bool isFullBox = false;
};

// One slot of the holding row: empty, or the colour and shape of the screw waiting in it.
struct HoldingSlotFacts {
    std::optional<int> colour;
    eScrewShape shape = eScrewShape::Phillips;
    bool IsEmpty() const { return !colour; }
};
using HoldingRowFacts = std::vector<HoldingSlotFacts>;

struct QueueFacts {
    std::optional<BoxFacts> current;
    std::optional<BoxFacts> next;  // the waiting box
    bool isBoxMoving = false;
    bool isExtraBoxUsed = false;
};

}  // namespace nGame::nRules
