// The win popup's numbers at their boundaries: meter zones, the flags of the following levels, the
// meter's first win and the progress toward the next new screw.
#include <gtest/gtest.h>

#include "game/ui/WinReward.h"

using nGame::nUI::WinReward;

// The boundaries belong to the better zone: 77 still pays 5 and 234 still pays 3, and a hundredth
// beyond each drops to the next lower multiple. The zones mirror around 0, and past 234 it stays
// at 2 out to the ends.
TEST(WinRewardTest, MeterZonesMeetAtTheirBoundaries) {
    const struct {
        float x;
        int multiple;
    } cases[] = {{-380, 2}, {-234.01f, 2}, {-234, 3}, {-77.01f, 3}, {-77, 5}, {0, 5},
                 {77, 5},   {77.01f, 3},   {234, 3},  {234.01f, 2}, {300, 2}, {380, 2}};
    for (const auto& c : cases) EXPECT_EQ(WinReward::MultipleAt(c.x), c.multiple) << "x = " << c.x;
}

// The loop walks the whole range, so a flag raised at an unexpected win fails too. A feature flag
// rises one win before its unlock value: 9 comes before the feature introduced at 10, and 24
// before the one at 25.
TEST(WinRewardTest, FlagsRiseAtTheirWins) {
    for (int v = -1; v <= 70; ++v) {
        const bool booster = v == 4 || v == 9 || v == 14;
        const bool feature = v == 9 || v == 24 || v == 39 || v == 54;
        EXPECT_EQ(WinReward::RaisesBoosterUnlock(v), booster) << "completed " << v;
        EXPECT_EQ(WinReward::RaisesFeatureUnlock(v), feature) << "completed " << v;
    }
}

TEST(WinRewardTest, TheMeterComesWithTheWinOfLevelFifteen) {
    EXPECT_FALSE(WinReward::ShowsMeter(14));
    EXPECT_TRUE(WinReward::ShowsMeter(15));
    EXPECT_TRUE(WinReward::ShowsMeter(200));
}

// An unlock value still shows its own full bar, so 25 reads 15/15 and 26 starts the next at 1/15.
// At 56 nothing is left to unlock. A negative count keeps its number in the text, but the fill is
// held at 0.
TEST(WinRewardTest, FeatureProgressByLevelsCompleted) {
    const struct {
        int completed;
        bool shown;
        int icon;
        const char* text;
        float fill;
    } cases[] = {
        {0, true, 0, "0/10", 0},   {7, true, 0, "7/10", 0.7f},
        {10, true, 0, "10/10", 1}, {11, true, 1, "1/15", 1 / 15.0f},
        {25, true, 1, "15/15", 1}, {26, true, 2, "1/15", 1 / 15.0f},
        {40, true, 2, "15/15", 1}, {41, true, 3, "1/15", 1 / 15.0f},
        {55, true, 3, "15/15", 1}, {56, false, 0, "", 0},
        {-3, true, 0, "-3/10", 0},
    };
    for (const auto& c : cases) {
        const auto p = WinReward::ProgressFor(c.completed);
        EXPECT_EQ(p.shown, c.shown) << c.completed;
        // For a hidden bar only the shown flag counts, so the other values are not compared.
        if (!c.shown) continue;
        EXPECT_EQ(p.icon, c.icon) << c.completed;
        EXPECT_EQ(p.Text(), c.text) << c.completed;
        EXPECT_FLOAT_EQ(p.fill, c.fill) << c.completed;
    }
}
