#pragma once
// The round as the board's pieces see it: they report the outcome and the pause to its owner
// (GameLogic) without naming it. Playing -> Won, or Playing -> Lost -> (continue) -> Playing.
#include "lib/zanth/singleton/Port.h"

namespace nGame::nGameComponent {

enum class RoundState { Playing = 0, Won = 1, Lost = 2 };

// One step of the round. A continue is Lost -> Playing and carries the cause it continues from.
struct RoundChange {
    RoundState from;
    RoundState to;
    int loseID;  // the cause of the loss: 0 out of space, 1 bomb, 2 shutter; -1 outside a loss
};

class IRound {
public:
    virtual RoundState GetRoundState() const = 0;
    // The one pause flag: taps are ignored while it is set.
    virtual bool IsPause() const = 0;
    virtual void Pause(bool paused) = 0;
    // The last box is filled.
    virtual void ReportWin() = 0;
    // The level is lost for loseID.
    virtual void ReportLose(int loseID) = 0;
    // The waiting box is open beside the current one (the extra-box booster).
    virtual bool IsExtraBoxUsed() const = 0;

    // The world's round owner, or null.
    static IRound* Of(engine::World& world) { return lib::zanth::Port<IRound>::Get(world); }

protected:
    ~IRound() = default;
};

}  // namespace nGame::nGameComponent
