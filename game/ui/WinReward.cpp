/*
 * Works out a reward multiplier from a position, and unlock notices and progress from the number
 * of completed levels, without keeping any state.
 */
#include "game/ui/WinReward.h"

#include <algorithm>

#include "game/config/Constant.h"

namespace nGame::nUI {

// The limits belong to the better zone: 77 gives 5, 78 and 234 give 3, 235 gives 2.
int WinReward::MultipleAt(float x) {
    if (x < -234 || x > 234) return 2;
    if (x < -77 || x > 77) return 3;
    return 5;
}

bool WinReward::RaisesBoosterUnlock(int completed) {
    // Looks at the level about to be played: 4 completed means level 5, a multiple of 5.
    const int next = completed + 1;
    return next > 0 && next <= kMeterFromLevel && next % 5 == 0;
}

bool WinReward::RaisesFeatureUnlock(int completed) {
    for (int unlock : {Constant::LEVEL_UNLOCK_SCREW, Constant::LEVEL_UNLOCK_ROPE, Constant::LEVEL_UNLOCK_ICE,
                       Constant::LEVEL_UNLOCK_SHUTTER})
        if (completed == unlock - 1) return true;
    return false;
}

bool WinReward::ShowsMeter(int completed) {
    return completed + 1 > kMeterFromLevel;
}

FeatureProgress WinReward::ProgressFor(int completed) {
    static constexpr int kUnlocks[] = {Constant::LEVEL_UNLOCK_SCREW, Constant::LEVEL_UNLOCK_ROPE,
                                       Constant::LEVEL_UNLOCK_ICE, Constant::LEVEL_UNLOCK_SHUTTER};
    FeatureProgress p;
    int from = 0;
    for (int i = 0; i < 4; ++i) {
        // Needs kUnlocks in rising order. With unlocks at 10 and 20, 10 completed shows a full
        // first bar and 15 shows 5 of 10 on the second.
        if (completed <= kUnlocks[i]) {
            p.shown = true;
            p.icon = i;
            p.done = completed - from;
            p.needed = kUnlocks[i] - from;
            p.fill = std::clamp(static_cast<float>(p.done) / static_cast<float>(p.needed), 0.0f, 1.0f);
            return p;
        }
        from = kUnlocks[i];
    }
    return p;
}

}  // namespace nGame::nUI
