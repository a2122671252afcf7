/*
 * Supplies the limits, unlock levels and costs as compile-time integers, so a changed value takes
 * effect only in code that is rebuilt.
 */
#pragma once
// Game-wide numbers of the meta-game, all in one place.
namespace nGame {

struct Constant {
    static constexpr int LIVE_MAX = 5;
    static constexpr int TIME_WAIT_PER_LIVE = 1800;
    // The five unlock levels rise in steps of 15, from 10 to 70.
    static constexpr int LEVEL_UNLOCK_SCREW = 10;
    static constexpr int LEVEL_UNLOCK_ROPE = 25;
    static constexpr int LEVEL_UNLOCK_ICE = 40;
    static constexpr int LEVEL_UNLOCK_SHUTTER = 55;
    static constexpr int LEVEL_UNLOCK_BOMB = 70;
    static constexpr int COST_REFILL_LIVE = 250;
    static constexpr int COST_LOSE_FULL_SLOT = 250;
    static constexpr int COST_LOSE_BOMB = 100;
    static constexpr int COST_LOSE_SHUTTER = 100;
};

}  // namespace nGame
