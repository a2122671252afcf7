// The limits a level file must keep: each fault is one message naming the file, the place and the limit,
// found fast, whatever the file holds.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/component/level/LevelFile.h"

using namespace nGame::nGameComponent::nLevel;
using Json = nlohmann::ordered_json;

namespace {

// Parses the fixture afresh on each call, so a case may edit its document without affecting the
// next one. A missing or broken fixture makes the parse throw, which fails the test.
Json OneBox() {
    std::ifstream in(std::filesystem::path(PINFALL_FIXTURES_DIR) / "levels" / "one_box.json");
    return Json::parse(in);
}

// The reference points into the document, so writing through it edits the level. Adding to the
// bars or layers array can move its elements, so call this again afterwards instead of keeping the
// reference.
Json& Bar(Json& j) { return j["layers"][0]["bars"][0]; }

TEST(LevelLimitsTest, ALevelBeyondALimitIsRefusedNamingThePlace) {
    struct Case {
        const char* what;
        std::function<void(Json&)> edit;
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
             // A copy by value, because the loop below grows the array that the bar came from.
             Json bar = Bar(j);
             // Without screws the copies repeat no screw id and add nothing to the screw count, so
             // the bar limit is the one that is hit. Index 100 in the expected place is the 101st
             // bar.
             bar["screws"] = Json::array();
             for (int i = 0; i < 100; ++i) j["layers"][0]["bars"].push_back(bar);
         },
         "layers[0].bars[100]: too many: at most 100 bars in a level"},
        {"501 screws on one spot",
         [](Json& j) {
             Json screw = Bar(j)["screws"][0];
             for (int i = 0; i < 500; ++i) {
                 // Ids x0 to x499 keep the screws distinct, so the refusal is about their number
                 // and not about a repeated id.
                 screw["id"] = "x" + std::to_string(i);
                 Bar(j)["screws"].push_back(screw);
             }
         },
         "screws in a level"},
        {"a box of 13 slots", [](Json& j) { j["boxes"][0]["shapes"] = Json::array({"Phillips", "Phillips", "Phillips", "Phillips", "Phillips", "Phillips", "Phillips", "Phillips", "Phillips", "Phillips", "Phillips", "Phillips", "Phillips"}); },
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
        {"a rotation of many turns", [](Json& j) { Bar(j)["rotation"] = 1e9; }, "rotation: number out of range"},
        {"a layer order near the int limit", [](Json& j) { j["layers"][0]["layerOrder"] = 2147483000; },
         "layers[0].layerOrder: must lie between -10000 and 10000"},
        {"a bomb counter of 1000", [](Json& j) { Bar(j)["screws"][0]["bombCounter"] = 1000; },
         "bombCounter: must be at most 999"},
        {"a name of 201 bytes", [](Json& j) { Bar(j)["name"] = std::string(201, 'n'); },
         "layers[0].bars[0].name: too long: at most 200 bytes"},
    };
    for (const Case& c : cases) {
        Json j = OneBox();
        c.edit(j);
        LevelRecord out;
        std::string error;
        // The edited document goes through dump, so the parser meets it as text, just as it would
        // meet a file.
        EXPECT_FALSE(ParseLevelText(j.dump(), "level 9.json", out, error)) << c.what;
        // With start position 0, rfind can match only at the beginning, so the message has to open
        // with the file name.
        EXPECT_EQ(error.rfind("level 9.json: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.what << ": " << error;
    }
}

TEST(LevelLimitsTest, DeepOrHugeTextIsRefusedBeforeItIsParsed) {
    LevelRecord out;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    // These are 1,000,000 bytes, below the 1,048,576 allowed, so the size check lets them pass and
    // the nesting check has to answer.
    EXPECT_FALSE(ParseLevelText(std::string(500000, '[') + std::string(500000, ']'), "deep.json", out, error));
    // The 17th bracket is the first one beyond 16 levels, and columns count from 1.
    EXPECT_EQ(error, "deep.json: line 1, column 17: nested deeper than 16 levels");
    // One byte over the limit is the smallest text that must be refused for its size.
    EXPECT_FALSE(ParseLevelText(std::string(LevelLimits::kMaxFileBytes + 1, ' '), "huge.json", out, error));
    EXPECT_EQ(error, "huge.json: too large: a level file holds at most 1048576 bytes");
    // One bound covers both refusals, measured on a steady clock that changes to the system time
    // cannot disturb.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Quoted input stays short and readable: no raw control bytes reach a terminal.
TEST(LevelLimitsTest, MessagesQuoteInputCutAndEscaped) {
    Json j = OneBox();
    // The value is 154 bytes: the escape byte, three readable characters and 150 letters. JSON
    // carries the control byte as an escape and the parser restores it, so the message code
    // receives the raw byte.
    j["boxes"][0]["color"] = "\x1b[2J" + std::string(150, 'R');
    LevelRecord out;
    std::string error;
    EXPECT_FALSE(ParseLevelText(j.dump(), "level 9.json", out, error));
    // The doubled backslash stands for one in the message: the control byte must appear as four
    // printable characters.
    EXPECT_NE(error.find("unknown colour \"\\x1B[2JRRR"), std::string::npos) << error;
    EXPECT_EQ(error.find('\x1b'), std::string::npos);
    EXPECT_LT(error.size(), 250u) << error;
}

}  // namespace
