/*
 * Checks the names of colours and shapes and the count that weighs a level's box slots against its
 * screws. The fixtures are loaded from disk through LoadFixture, and one test then edits the
 * loaded record in memory to upset the balance. An empty string from CheckBoxesMatchScrews means
 * that supply and demand agree.
 */
#include <gtest/gtest.h>

#include "game/component/level/LevelFile.h"

using namespace nGame;
using namespace nGame::nGameComponent::nLevel;

namespace {

// A failed load is reported but does not stop the caller, which goes on with the record as it is.
LevelRecord LoadFixture(const std::string& name) {
    LevelRecord level;
    std::string error;
    EXPECT_TRUE(LoadLevelFile(std::string(PINFALL_FIXTURES_DIR) + "/levels/" + name, level, error)) << error;
    return level;
}

}  // namespace

TEST(GameTypesTest, NamesParseBackExactlyAndCaseSensitively) {
    for (int i = 0; i < kColorCount; ++i) {
        const auto c = static_cast<eColorType>(i);
        EXPECT_EQ(ParseColor(ToString(c)), c);
    }
    for (int i = 0; i < kShapeCount; ++i) {
        const auto s = static_cast<eScrewShape>(i);
        EXPECT_EQ(ParseShape(ToString(s)), s);
    }
    EXPECT_STREQ(ToString(eColorType::Grey), "Grey");
    EXPECT_STREQ(ToString(eScrewShape::Triangle), "Triangle");
    EXPECT_FALSE(ParseColor("red"));
    EXPECT_FALSE(ParseColor("Gray"));
    EXPECT_FALSE(ParseColor(""));
    EXPECT_FALSE(ParseShape("phillips"));
    // Values outside the enum give "?" rather than a name.
    EXPECT_STREQ(ToString(static_cast<eColorType>(10)), "?");
    EXPECT_STREQ(ToString(static_cast<eScrewShape>(-1)), "?");
}

TEST(LevelDataTest, FixtureBoxesMatchTheirScrews) {
    for (const char* name : {"one_box.json", "two_layers.json", "rope_pair.json", "blockers.json"})
        EXPECT_EQ(CheckBoxesMatchScrews(LoadFixture(name)), "") << name;
    EXPECT_EQ(CountScrews(LoadFixture("one_box.json")), 2);
    EXPECT_EQ(CountScrews(LoadFixture("blockers.json")), 6);
}

TEST(LevelDataTest, MismatchListsEveryKindBothWaysAndIgnoresInactiveScrews) {
    LevelRecord level = LoadFixture("two_layers.json");
    // Boxes: Red [Phillips x2], Yellow [Phillips, Star]; board: Red x2, Yellow Phillips + Star.
    level.boxes[1].shapes[1] = eScrewShape::Diamond;   // asks for a Yellow Diamond nobody has
    // The screw stays in the record, so only the counting may leave it out: four screws become
    // three.
    level.layers[0].bars[0].screws[1].active = false;  // one Red screw no longer plays
    EXPECT_EQ(CountScrews(level), 3);
    EXPECT_EQ((ScrewSupply(level)[{eColorType::Red, eScrewShape::Phillips}]), 1);
    EXPECT_EQ((ScrewDemand(level)[{eColorType::Red, eScrewShape::Phillips}]), 2);
    // The whole text is compared, so the order of its lines matters as well. Changing one slot
    // upsets two kinds: the Star loses its box, and the Diamond has no screw.
    EXPECT_EQ(CheckBoxesMatchScrews(level),
              "Yellow Star: boxes ask for 0, the board has 1\n"
              "Yellow Diamond: boxes ask for 1, the board has 0\n"
              "Red Phillips: boxes ask for 2, the board has 1");

    // The layer's two Yellow screws go while their own flags stay active, so 3 becomes 1.
    level.layers[1].active = false;  // a whole inactive layer takes its screws out too
    EXPECT_EQ(CountScrews(level), 1);
}
