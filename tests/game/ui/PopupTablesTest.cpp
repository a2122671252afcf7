// The popups' fixed tables: lose texts and costs, the feature introduced at each unlock, and what the
// developer popup accepts as a level number.
#include <gtest/gtest.h>

#include "game/ui/PopupCheat.h"
#include "game/ui/PopupLose.h"
#include "game/ui/PopupNewFeature.h"

using nGame::TypeFeature;
using nGame::nUI::PopupCheat;
using nGame::nUI::PopupLose;
using nGame::nUI::PopupNewFeature;

// The texts are compared in full, line breaks included, because the breaks are part of how they
// are laid out in the popup. Cause 3 lies past the last one and must give an empty string, not a
// null pointer, which the string comparison would report as a failure.
TEST(PopupTables, LoseTextsAndCostsByCause) {
    EXPECT_STREQ(PopupLose::TextFor(0),
                 "You are out of space.\r\nFill toolboxes with correct screws\r\nand continue playing!");
    EXPECT_STREQ(PopupLose::TextFor(1),
                 "The bomb exploded! Collect the \r\nscrew before the bomb \r\nexplodes");
    EXPECT_STREQ(PopupLose::TextFor(2),
                 "Shutter is closed! Shutter opens \r\nor closes with each move, plan \r\naccordingly");
    EXPECT_EQ(PopupLose::CostFor(0), 250);
    EXPECT_EQ(PopupLose::CostFor(1), 100);
    EXPECT_EQ(PopupLose::CostFor(2), 100);
    EXPECT_STREQ(PopupLose::TextFor(3), "");
}

// The unlock values are 10, then every 15 levels up to 55. 9 and 26 lie one step beside an unlock,
// 70 is where a fifth would fall if the spacing went on, and 0 is a new player.
TEST(PopupTables, AFeatureIsIntroducedOnlyAtItsUnlockValue) {
    const struct {
        int playingLevel;
        std::optional<TypeFeature> feature;
        const char* title;
    } cases[] = {{10, TypeFeature::Screw, "Star Screw"},
                 {25, TypeFeature::Rope, "Rope Screw"},
                 {40, TypeFeature::Ice, "Ice Screw"},
                 {55, TypeFeature::Shutter, "Shutter Screw"},
                 {9, std::nullopt, ""},
                 {26, std::nullopt, ""},
                 {70, std::nullopt, ""},
                 {0, std::nullopt, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(PopupNewFeature::FeatureFor(c.playingLevel), c.feature) << c.playingLevel;
        // The optional is only dereferenced when it holds a feature; the rows without one have no
        // title to compare.
        if (c.feature) {
            EXPECT_STREQ(PopupNewFeature::TitleFor(*c.feature), c.title);
        }
    }
}

// Leading zeros are accepted and read as decimal, so "007" is 7. The rejected texts cover an empty
// field, zero, a sign, a fraction, trailing letters, a leading space and a number too large for a
// 32-bit int.
TEST(PopupTables, TheDeveloperLevelJumpTakesOnlyALevelNumber) {
    EXPECT_EQ(PopupCheat::ParseLevel("41"), 41);
    EXPECT_EQ(PopupCheat::ParseLevel("007"), 7);
    for (const char* bad : {"", "0", "-3", "4.5", "12a", " 12", "99999999999"})
        EXPECT_EQ(PopupCheat::ParseLevel(bad), std::nullopt) << bad;
}
