#pragma once
// Ends a level that a closed shutter has locked for good. Shutters flip only with moves, so when no
// screw left on the board can be moved, nothing in play is still moving, and the hammer could not
// uncover a screw either, no move will ever come and a shut screw stays shut: the level is lost with
// the shutter cause (lose id 2), whose continue removes every shutter. Raised only when that is
// certain, and only when removing the shutters would give a move.
#include <functional>

#include "engine/core/Component.h"

namespace nGame::nController {

class ShutterWatch : public engine::Component {
public:
    // How long the locked board must stay so before the loss is reported, and how often it is looked at.
    static constexpr double kSettleSeconds = 0.5;
    static constexpr double kCheckSeconds = 0.25;

    // True while the player could still get a hammer blow in (the HUD answers: unlocked, and in stock
    // or affordable). Unset: no hammer.
    std::function<bool()> canBreakABar;

    void Update() override;
    // The board as it is now is locked by a closed shutter (see the class comment).
    bool IsLockedByShutter();

private:
    double _lockedSince = -1;
    double _nextCheck = 0;
};

}  // namespace nGame::nController
