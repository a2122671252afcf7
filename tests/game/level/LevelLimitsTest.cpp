// The limits a level file must keep: each fault is one message naming the file, the place and the limit,
// found fast, whatever the file holds.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/component/level/LevelFile.h"
#include "tests/game/board/BoardLevels.h"

using namespace nGame::nGameComponent::nLevel;
using Json = nlohmann::ordered_json;

namespace {

// Reads the fixture from disk on each call, so a caller may edit its copy freely and the next case
// starts from the unedited level. A missing file shows up as a parse exception from the JSON
// library, not as an empty level.
Json OneBox() {
    std::ifstream in(std::filesystem::path(PINFALL_FIXTURES_DIR) / "levels" / "one_box.json");
    return Json::parse(in);
}

// Returns a reference into j, so writing through it changes the level itself. Growing the bars
// array can move its elements, so the reference must not be kept across a push_back to that array.
Json& Bar(Json& j) {
    return j["layers"][0]["bars"][0];
}

TEST(LevelLimitsTest, ALevelBeyondALimitIsRefusedNamingThePlace) {
    struct Case {
        const char* what;
        // Applied to a fresh fixture, so a case breaks the level in one way and owes nothing to
        // the cases before it.
        std::function<void(Json&)> edit;
        // Searched for anywhere in the message, so a case may leave out the start of the path or
        // the end of the sentence.
        const char* expect;
    };
    const Case cases[] = {
        {"41 layers",
         [](Json& j) {
             for (int i = 0; i < 40; ++i) j["layers"].push_back(j["layers"][0]);
         },
         "layers: too many: at most 40 layers in a level"},
        {"101 bars",
         [](Json& j) {
             // A copy, not a reference: the loop below appends to the array that holds this bar.
             Json bar = Bar(j);
             // The copies carry no screws, so they raise the bar count without also raising the
             // screw count. The message names index 100, which is the 101st bar counting from
             // zero.
             bar["screws"] = Json::array();
             for (int i = 0; i < 100; ++i) j["layers"][0]["bars"].push_back(bar);
         },
         "layers[0].bars[100]: too many: at most 100 bars in a level"},
        {"501 screws on one spot",
         [](Json& j) {
             Json screw = Bar(j)["screws"][0];
             for (int i = 0; i < 500; ++i) {
                 // Each copy gets its own id, x0 to x499, while its position stays that of the
                 // first screw. The copies therefore differ only by id, and the number of screws
                 // is what the case puts to the test.
                 screw["id"] = "x" + std::to_string(i);
                 Bar(j)["screws"].push_back(screw);
             }
         },
         "screws in a level"},
        {"a box of 13 slots",
         [](Json& j) {
             // Thirteen entries, one more than the 12 slots the message allows.
             j["boxes"][0]["shapes"] = Json::array(
                 {"Phillips", "Phillips", "Phillips", "Phillips", "Phillips", "Phillips", "Phillips",
                  "Phillips", "Phillips", "Phillips", "Phillips", "Phillips", "Phillips"});
         },
         "boxes[0].shapes: too many: at most 12 slots in a box"},
        {"301 boxes",
         [](Json& j) {
             for (int i = 0; i < 300; ++i) j["boxes"].push_back(j["boxes"][0]);
         },
         "boxes: too many: at most 300 boxes"},
        {"a bar far off the board", [](Json& j) { Bar(j)["position"][0] = 1e30; },
         "layers[0].bars[0].position[0]: number out of range: must lie between -50 and 50"},
        {"a screw far off its bar", [](Json& j) { Bar(j)["screws"][0]["position"][1] = -20.5; },
         "screws[0].position[1]: number out of range: must lie between -20 and 20"},
        {"a rotation of many turns", [](Json& j) { Bar(j)["rotation"] = 1e9; },
         "rotation: number out of range"},
        {"a layer order near the int limit", [](Json& j) { j["layers"][0]["layerOrder"] = 2147483000; },
         "layers[0].layerOrder: must lie between -10000 and 10000"},
        {"a bomb counter of 1000", [](Json& j) { Bar(j)["screws"][0]["bombCounter"] = 1000; },
         "bombCounter: must be at most 999"},
        {"a name of 201 bytes", [](Json& j) { Bar(j)["name"] = std::string(201, 'n'); },
         "layers[0].bars[0].name: too long: at most 200 bytes"},
    };
    for (const Case& c : cases) {
        // Parsed again for each case, since the edit changes it in place.
        Json j = OneBox();
        c.edit(j);
        LevelRecord out;
        std::string error;
        EXPECT_FALSE(ParseLevelText(j.dump(), "level 9.json", out, error)) << c.what;
        // rfind with a start of 0 can match only at the very beginning, so this demands that the
        // message opens with the file name and does not merely contain it.
        EXPECT_EQ(error.rfind("level 9.json: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.what << ": " << error;
    }
}

TEST(LevelLimitsTest, DeepOrHugeTextIsRefusedBeforeItIsParsed) {
    LevelRecord out;
    std::string error;
    // Started before both texts are built, so the five seconds at the end cover making them as
    // well as refusing them.
    const auto start = std::chrono::steady_clock::now();
    // The text is 1000000 bytes, below the size limit of 1048576, so the nesting has to be what
    // refuses it. Sixteen open brackets are allowed and the 17th is one too deep, hence column 17
    // in the message, although half a million brackets follow.
    EXPECT_FALSE(
        ParseLevelText(std::string(500000, '[') + std::string(500000, ']'), "deep.json", out, error));
    EXPECT_EQ(error, "deep.json: line 1, column 17: nested deeper than 16 levels");
    // One byte over the limit and nothing but spaces, so there is no nesting to object to and the
    // size alone decides.
    EXPECT_FALSE(ParseLevelText(std::string(LevelLimits::kMaxFileBytes + 1, ' '), "huge.json", out, error));
    EXPECT_EQ(error, "huge.json: too large: a level file holds at most 1048576 bytes");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Quoted input stays short and readable: no raw control bytes reach a terminal.
TEST(LevelLimitsTest, MessagesQuoteInputCutAndEscaped) {
    Json j = OneBox();
    // The colour is an escape byte, the three characters [2J and 150 letters, 154 bytes in all.
    // The message must show the escape byte as the four visible characters \x1B and hold no raw
    // one.
    j["boxes"][0]["color"] = "\x1b[2J" + std::string(150, 'R');
    LevelRecord out;
    std::string error;
    EXPECT_FALSE(ParseLevelText(j.dump(), "level 9.json", out, error));
    EXPECT_NE(error.find("unknown colour \"\\x1B[2JRRR"), std::string::npos) << error;
    EXPECT_EQ(error.find('\x1b'), std::string::npos);
    EXPECT_LT(error.size(), 250u) << error;
}

}  // namespace

namespace {

// Every bar 6 x 1.2 board units, as the longest straight bars are.
LevelCheck SizedBars() {
    // Gives the parser a size for whatever sprite it asks about, ignoring the name, so the
    // stacking results depend only on where the bars lie and not on any image.
    LevelCheck check;
    check.barSize = [](const std::string&) { return std::optional<engine::Vec2>(engine::Vec2{6.0f, 1.2f}); };
    return check;
}

// Bars on one spot cost the physics engine a pair search among all of them whatever their layers, and a
// contact for every pair in one layer: the deepest stack over any point is bounded, in a layer and in all.
TEST(LevelLimitsTest, BarsStackedOnOneSpotAreBounded) {
    using pinfall::test::StackedLevel;
    struct Case {
        const char* what;
        LevelRecord level;
        const char* expect;  // "" when it is accepted
    };
    // 8 bars in each of 3 layers make 24 on a spot, which meets both limits without passing
    // either. Four such spots give 96 bars, still under the 100 a level may hold.
    LevelRecord apart = StackedLevel("board/bar_7", 8, 3, 4);  // four stacks at the limits, 96 bars
    // One bar per layer keeps each layer far below its own limit of 8, so only the limit across
    // layers can be passed.
    LevelRecord rotated = StackedLevel("board/bar_7", 1, 25, 1);
    for (size_t l = 0; l < rotated.layers.size(); ++l) {  // a fan of bars crossing at the spot
        // The values run from 0 to 168 in steps of 7, so no two bars are turned alike, yet all 25
        // still cover the shared spot and must be counted there.
        rotated.layers[l].bars[0].rotation = 7.0f * static_cast<float>(l);
    }
    LevelRecord inactive = StackedLevel("board/bar_7", 9, 1, 1);
    // Index 8 is the ninth bar. With it inactive, 8 remain to be counted, which is allowed.
    inactive.layers[0].bars[8].active = false;
    LevelRecord offset = StackedLevel("board/bar_7", 9, 1, 1);
    // Bars are 6 units long, so a shift of 6.1 leaves a gap of 0.1 and no point lies under all
    // nine.
    offset.layers[0].bars[8].position.x += 6.1f;  // just clear of the others
    const Case cases[] = {
        {"8 bars of one layer on a spot, 3 layers, 4 spots", apart, ""},
        {"9 bars of one layer on a spot", StackedLevel("board/bar_7", 9, 1, 1),
         "layers[0].bars[8]: too many bars on one spot: more than 8 bars of one layer cover"},
        {"25 bars of 25 layers on a spot", StackedLevel("board/bar_7", 1, 25, 1),
         "layers[24].bars[0]: too many bars on one spot: more than 24 bars cover"},
        {"a fan of 25 turned bars", rotated, "more than 24 bars cover"},
        {"the 9th bar inactive", inactive, ""},
        {"the 9th bar beside the stack", offset, ""},
    };
    for (const Case& c : cases) {
        LevelRecord out;
        std::string error;
        // The record is written out and parsed again because the limits are applied to text. The
        // last argument supplies the bar sizes that the stacking rule needs.
        const bool ok = ParseLevelText(WriteLevelText(c.level), "level 9.json", out, error, SizedBars());
        if (*c.expect == 0) {
            EXPECT_TRUE(ok) << c.what << ": " << error;
        } else {
            EXPECT_FALSE(ok) << c.what;
            EXPECT_NE(error.find(c.expect), std::string::npos) << c.what << ": " << error;
        }
        // The same text without sizes is accepted even for the overfull stacks, which shows that
        // those refusals came from the stacking rule and that no plain count was exceeded.
        EXPECT_TRUE(ParseLevelText(WriteLevelText(c.level), "level 9.json", out, error))
            << c.what << ": without sizes only the counts are checked";
    }
}

}  // namespace
