#pragma once
// The numbers of a win: what the arrow meter pays, which wins raise the booster and feature flags, when
// the meter appears, and how far the player is toward the next new screw. Pure, so every boundary can
// be checked without a board.
#include <string>

namespace nGame::nUI {

// Progress toward the level that introduces the next new screw, as the win popup shows it.
struct FeatureProgress {
    bool shown = false;  // false once every feature has been introduced
    int icon = 0;        // index into the four feature icons
    int done = 0;        // levels completed toward it
    int needed = 0;      // levels it takes
    float fill = 0;      // bar fill target, 0..1

    std::string Text() const { return std::to_string(done) + "/" + std::to_string(needed); }
};

struct WinReward {
    static constexpr int kBaseReward = 10;
    // The arrow sweeps its local x between these, back and forth, at a fixed height under the meter.
    static constexpr float kArrowMinX = -380;
    static constexpr float kArrowMaxX = 380;
    static constexpr float kArrowY = -70;
    static constexpr float kArrowSweepSeconds = 1.5f;
    static constexpr float kNextLevelSeconds = 2;
    // The meter and the video button come with the win of this shown level.
    static constexpr int kMeterFromLevel = 15;

    // The multiplier under the arrow: 5 in the middle, 3 on either side, 2 at the ends.
    static int MultipleAt(float arrowX);
    // completed: PlayingLevel after the win. The booster-unlock popup shows at levels 5, 10 and 15.
    static bool RaisesBoosterUnlock(int completed);
    // The new-feature popup shows one level after the flag has been raised at 9, 24, 39 and 54.
    static bool RaisesFeatureUnlock(int completed);
    static bool ShowsMeter(int completed);
    static FeatureProgress ProgressFor(int completed);
};

}  // namespace nGame::nUI
