/*
 * Tests the path of a level between JSON text and LevelRecord in both directions, in memory with
 * ParseLevelText and WriteLevelText and on disk with LoadLevelFile and SaveLevelFile. Fixtures are
 * read from the source tree and saves go to a TempDir, whose listing also reveals stray files. Two
 * promises run through the tests: what is written reads back as the same record, and a refused
 * load or save changes nothing. Refused loads are given a Sentinel record to prove the first half,
 * and refused saves an existing file to prove the second.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/component/level/LevelFile.h"

using namespace nGame;
using namespace nGame::nGameComponent::nLevel;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// An empty name gives the levels folder itself, which the test for unreadable paths uses.
fs::path Fixture(const std::string& name) {
    return fs::path(PINFALL_FIXTURES_DIR) / "levels" / name;
}

// Binary mode keeps line endings as they are, since callers compare byte for byte. A file that
// cannot be opened reads as an empty string.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh, empty folder per test, removed afterwards.
class TempDir {
public:
    // The process id keeps test processes running side by side out of each other's folders, and
    // remove_all clears what an earlier run with the same id may have left. A parameterised test
    // has a slash in its name, so the path may be two levels deep; create_directories makes both.
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _path = fs::temp_directory_path() /
                ("pinfall_level_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(_path);
        fs::create_directories(_path);
    }
    ~TempDir() { fs::remove_all(_path); }
    const fs::path& Path() const { return _path; }
    // Sorted because directory_iterator promises no order.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(_path)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path _path;
};

// A record unlike a default one. A load that fails must leave its output equal to this, so both a
// half-filled and a reset record would be noticed.
LevelRecord Sentinel() {
    LevelRecord r;
    r.slotCount = 7;
    r.boxes.push_back({eColorType::Grey, {eScrewShape::Star}});
    return r;
}

}  // namespace

class LevelFileRoundTrip : public ::testing::TestWithParam<const char*> {};

// The fixtures are in the writer's own layout, so a load then save reproduces them byte for byte.
TEST_P(LevelFileRoundTrip, LoadThenSaveIsByteIdentical) {
    const std::string text = ReadText(Fixture(GetParam()));
    // Without this, a missing fixture would only show up later as a load error.
    ASSERT_FALSE(text.empty());
    LevelRecord level;
    std::string error;
    ASSERT_TRUE(LoadLevelFile(Fixture(GetParam()), level, error)) << error;
    EXPECT_EQ(WriteLevelText(level), text);

    TempDir dir;
    // The name contains a space, so the save is also tried on such a path.
    const fs::path saved = dir.Path() / "level 1.json";
    ASSERT_TRUE(SaveLevelFile(saved, level, error)) << error;
    EXPECT_EQ(ReadText(saved), text);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"level 1.json"});  // no temporary left behind
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LevelFileRoundTrip,
                         ::testing::Values("one_box.json", "two_layers.json", "rope_pair.json",
                                           "blockers.json"));

// The values repeat what blockers.json contains, so a change to that fixture has to be made here
// too.
TEST(LevelFileTest, ReadsEveryFieldOfAFixture) {
    LevelRecord level;
    std::string error;
    ASSERT_TRUE(LoadLevelFile(Fixture("blockers.json"), level, error)) << error;
    EXPECT_TRUE(level.isLevelHard);
    EXPECT_EQ(level.slotCount, 4);
    ASSERT_EQ(level.boxes.size(), 2u);
    EXPECT_EQ(level.boxes[1].color, eColorType::Purple);
    EXPECT_EQ(level.boxes[1].shapes, (std::vector<eScrewShape>{eScrewShape::Triangle, eScrewShape::Phillips,
                                                               eScrewShape::Phillips}));
    ASSERT_EQ(level.layers.size(), 1u);
    const LayerRecord& layer = level.layers[0];
    EXPECT_EQ(layer.barColor, eColorType::Grey);
    ASSERT_EQ(layer.bars.size(), 3u);
    EXPECT_EQ(layer.bars[2].position, engine::Vec2(0, -2));
    const ScrewRecord& bomb = layer.bars[2].screws[0];
    EXPECT_EQ(bomb.id, "bomb");
    EXPECT_TRUE(bomb.isBomb);
    EXPECT_EQ(bomb.bombCounter, 6);
    EXPECT_EQ(bomb.position, engine::Vec2(-1.4f, 0));
    EXPECT_TRUE(layer.bars[1].screws[1].isShutterOpening);
    EXPECT_EQ(layer.bars[1].screws[0].shape, eScrewShape::Triangle);
}

TEST(LevelFileTest, OptionalFieldsTakeTheRecordDefaultsAndAreThenWrittenOut) {
    // Leaves out fields such as the screw's shape and the bar's rotation, which the reader accepts
    // as absent.
    const std::string minimal =
        R"({"format": 1, "slotCount": 3, "boxes": [{"color": "Pink", "shapes": ["Star"]}],
        "layers": [{"layerOrder": 4, "barColor": "Lilac", "bars": [{"sprite": "board/bar_2", "position": [1, 2],
        "screws": [{"id": "x", "position": [0.5, 0], "color": "Pink"}]}]}]})";
    LevelRecord level;
    std::string error;
    ASSERT_TRUE(ParseLevelText(minimal, "minimal", level, error)) << error;

    // Built from default-constructed records with only the fields the text gives, so the
    // comparison follows the records' own defaults if these change.
    LevelRecord expected;
    expected.slotCount = 3;
    expected.boxes = {{eColorType::Pink, {eScrewShape::Star}}};
    ScrewRecord screw;
    screw.id = "x";
    screw.position = {0.5f, 0};
    screw.color = eColorType::Pink;
    BarRecord bar;
    bar.sprite = "board/bar_2";
    bar.position = {1, 2};
    bar.screws = {screw};
    LayerRecord layer;
    layer.layerOrder = 4;
    layer.barColor = eColorType::Lilac;
    layer.bars = {bar};
    expected.layers = {layer};
    EXPECT_EQ(level, expected);

    // The defaults are written out explicitly, so the text is longer than the minimal input.
    // Reading it and writing it again must then change nothing.
    const std::string written = WriteLevelText(level);
    EXPECT_NE(written.find("\"shape\": \"Phillips\""), std::string::npos);
    EXPECT_NE(written.find("\"rotation\": 0"), std::string::npos);
    LevelRecord again;
    ASSERT_TRUE(ParseLevelText(written, "written", again, error)) << error;
    EXPECT_EQ(WriteLevelText(again), written);
}

// Floats are written in their shortest form that reads back as the very same float. (Positions and
// rotations beyond the level limits are refused by the reader, so the writer refuses them too.)
TEST(LevelFileTest, AwkwardNumbersReadBackExactlyAndWriteStably) {
    LevelRecord level;
    std::string error;
    ASSERT_TRUE(LoadLevelFile(Fixture("one_box.json"), level, error)) << error;
    // 1/3 has no finite decimal form, and 1e-38 lies below the smallest normal float, about
    // 1.18e-38. The values are all small enough for a position or rotation to be accepted.
    const std::vector<float> values = {0.1f,       1.0f / 3, -2.75f,       1e-7f,
                                       19.999998f, 1e-38f,   -0.30000001f, 16.777216f};
    BarRecord& bar = level.layers[0].bars[0];
    for (float v : values) {
        // One value goes through three fields, with -v testing the sign as well. The record is
        // compared for equality, not closeness, so a single lost digit that changes the float
        // fails.
        bar.rotation = v;
        bar.position = {v, -v};
        const std::string text = WriteLevelText(level);
        LevelRecord back;
        ASSERT_TRUE(ParseLevelText(text, "t", back, error)) << error << "\n" << text;
        EXPECT_EQ(back, level) << v;
        EXPECT_EQ(WriteLevelText(back), text) << v;
    }
    // The comma in the searched text ends the number: a longer form such as 0.100000001 would not
    // match.
    bar.rotation = 0.1f;
    EXPECT_NE(WriteLevelText(level).find("\"rotation\": 0.1,"), std::string::npos);
    // 3e38 still fits in a float, whose largest value is about 3.4e38, so it is the level limit
    // that refuses it and not an overflow. The writer still produces text for it; the reader and
    // SaveLevelFile are what say no.
    bar.position = {3e38f, 0};
    LevelRecord back;
    EXPECT_FALSE(ParseLevelText(WriteLevelText(level), "t", back, error));
    TempDir dir;
    EXPECT_FALSE(SaveLevelFile(dir.Path() / "far.json", level, error));
    EXPECT_NE(error.find("position[0]: number out of range"), std::string::npos) << error;
}

// Each case damages one valid level in one way, so the message can only come from that fault. A
// new rule in the reader gets a new row here.
TEST(LevelFileTest, EveryFaultGivesOneMessageNamingFilePlaceAndProblem) {
    const Json base = Json::parse(ReadText(Fixture("one_box.json")));
    const std::string screw0 = "layers[0].bars[0].screws[0]";
    const std::string screw1 = "layers[0].bars[0].screws[1]";
    // A row uses either edit or rawText. Raw text is needed for what a Json value cannot hold,
    // such as a syntax error or a repeated key; edit is then null and is not called. The
    // empty-file row uses a single blank because an empty rawText would select the null edit.
    struct Case {
        const char* what;
        std::function<void(Json&)> edit;  // applied to a copy of one_box.json
        std::string rawText;              // used instead when not empty
        std::vector<std::string> expect;  // each must appear in the message
    };
    // The two overflow rows use numbers that are valid JSON but too large for their field: 1e39
    // fits a double but not a float, and 3000000000 exceeds the 2147483647 of a 32-bit int. The
    // misspelt slotcount row also wants the right spelling, slotCount, in the message.
    const std::vector<Case> cases = {
        {"bad JSON",
         nullptr,
         "{\n  \"format\": 1,\n  \"slotCount\": 5,,\n}",
         {"line 3", "JSON syntax error"}},
        {"empty file", nullptr, " ", {"line 1", "JSON syntax error"}},
        {"not an object", nullptr, "[1, 2]", {"(top level): must be an object"}},
        {"repeated key",
         nullptr,
         R"({"format": 1, "slotCount": 5, "slotCount": 6, "boxes": [], "layers": []})",
         {"slotCount: field given twice"}},
        {"unknown colour",
         [](Json& j) { j["boxes"][0]["color"] = "red"; },
         "",
         {"boxes[0].color: unknown colour \"red\""}},
        {"unknown shape",
         [](Json& j) { j["layers"][0]["bars"][0]["screws"][1]["shape"] = "Hex"; },
         "",
         {screw1 + ".shape: unknown shape \"Hex\""}},
        {"unknown box shape",
         [](Json& j) { j["boxes"][0]["shapes"][1] = "star"; },
         "",
         {"boxes[0].shapes[1]: unknown shape"}},
        {"missing field",
         [](Json& j) { j["layers"][0]["bars"][0].erase("sprite"); },
         "",
         {"layers[0].bars[0].sprite: missing required field"}},
        {"missing screw id",
         [](Json& j) { j["layers"][0]["bars"][0]["screws"][1].erase("id"); },
         "",
         {screw1 + ".id: missing required field"}},
        {"missing format", [](Json& j) { j.erase("format"); }, "", {"format: missing required field"}},
        {"wrong type",
         [](Json& j) { j["layers"][0]["layerOrder"] = "1"; },
         "",
         {"layers[0].layerOrder: must be a whole number, found a string"}},
        {"fraction for a whole number",
         [](Json& j) { j["slotCount"] = 5.5; },
         "",
         {"slotCount: must be a whole number"}},
        {"number for a flag",
         [](Json& j) { j["layers"][0]["active"] = 1; },
         "",
         {"layers[0].active: must be true or false"}},
        {"short position",
         [](Json& j) { j["layers"][0]["bars"][0]["position"] = Json::array({1}); },
         "",
         {"layers[0].bars[0].position: must be [x, y]"}},
        {"text in position",
         [](Json& j) { j["layers"][0]["bars"][0]["screws"][0]["position"][1] = "0"; },
         "",
         {screw0 + ".position[1]: must be a number"}},
        {"float overflow",
         [](Json& j) { j["layers"][0]["bars"][0]["rotation"] = 1e39; },
         "",
         {"layers[0].bars[0].rotation: number out of range"}},
        {"int overflow",
         [](Json& j) { j["layers"][0]["layerOrder"] = 3000000000LL; },
         "",
         {"layers[0].layerOrder: number out of range"}},
        {"dangling link",
         [](Json& j) { j["layers"][0]["bars"][0]["screws"][0]["link"] = "s9"; },
         "",
         {screw0 + ".link: no screw has the id \"s9\""}},
        {"self link",
         [](Json& j) { j["layers"][0]["bars"][0]["screws"][1]["link"] = "s2"; },
         "",
         {screw1 + ".link: a screw cannot be linked to itself"}},
        {"duplicate id",
         [](Json& j) { j["layers"][0]["bars"][0]["screws"][1]["id"] = "s1"; },
         "",
         {screw1 + ".id: id \"s1\" is already used by " + screw0}},
        {"empty id",
         [](Json& j) { j["layers"][0]["bars"][0]["screws"][0]["id"] = ""; },
         "",
         {screw0 + ".id: must not be empty"}},
        {"negative bomb counter",
         [](Json& j) { j["layers"][0]["bars"][0]["screws"][0]["bombCounter"] = -1; },
         "",
         {screw0 + ".bombCounter: must not be negative"}},
        {"slotCount 0", [](Json& j) { j["slotCount"] = 0; }, "", {"slotCount: must be 1 to 9, found 0"}},
        {"slotCount 10", [](Json& j) { j["slotCount"] = 10; }, "", {"slotCount: must be 1 to 9, found 10"}},
        {"no boxes",
         [](Json& j) { j["boxes"] = Json::array(); },
         "",
         {"boxes: a level needs at least one box"}},
        {"box without shapes",
         [](Json& j) { j["boxes"][0]["shapes"] = Json::array(); },
         "",
         {"boxes[0].shapes: a box needs at least one slot"}},
        {"empty sprite",
         [](Json& j) { j["layers"][0]["bars"][0]["sprite"] = ""; },
         "",
         {"layers[0].bars[0].sprite: must name"}},
        {"unknown key", [](Json& j) { j["slotcount"] = 5; }, "", {"slotcount: unknown field", "slotCount"}},
        {"unknown nested key",
         [](Json& j) { j["layers"][0]["bars"][0]["screws"][1]["isIced"] = true; },
         "",
         {screw1 + ".isIced: unknown field"}},
        {"future format",
         [](Json& j) {
             // The extra key makes sure that a newer format is reported as such, even when it
             // brings fields this reader does not know.
             j["format"] = 2;
             j["newThing"] = 1;
         },
         "",
         {"format: format 2 is newer than this game reads"}},
        {"old format", [](Json& j) { j["format"] = 0; }, "", {"format: unsupported format 0"}},
        {"layer not an object",
         [](Json& j) { j["layers"][0] = 3; },
         "",
         {"layers[0]: must be an object, found a number"}},
    };
    for (const Case& c : cases) {
        std::string text = c.rawText;
        if (text.empty()) {
            // Copied for each row so that edits do not add up.
            Json j = base;
            c.edit(j);
            text = j.dump(2);
        }
        LevelRecord out = Sentinel();
        std::string error;
        EXPECT_FALSE(ParseLevelText(text, "levels/broken.json", out, error)) << c.what;
        // rfind with position 0 only matches at the start, so the message must begin with the name
        // passed in, although no such file is read.
        EXPECT_EQ(error.rfind("levels/broken.json: ", 0), 0u) << c.what << ": " << error;
        for (const std::string& part : c.expect)
            EXPECT_NE(error.find(part), std::string::npos) << c.what << ": " << error;
        // One fault gives one line, even where the JSON text itself spans several.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(out, Sentinel()) << c.what;
    }
}

TEST(LevelFileTest, SpriteCheckIsAppliedOnlyWhenGiven) {
    const std::string text = ReadText(Fixture("two_layers.json"));
    LevelRecord level;
    std::string error;
    // Accepts a single sprite name, so the first bar using another one is refused. The message
    // gives both its place and the name.
    LevelCheck onlyBar4{[](const std::string& s) { return s == "board/bar_4"; }};
    EXPECT_FALSE(ParseLevelText(text, "two_layers.json", level, error, onlyBar4));
    EXPECT_NE(error.find("layers[1].bars[0].sprite: unknown sprite \"board/bar_3\""), std::string::npos)
        << error;
    // An empty check accepts the same text, so sprite names are not verified unless the caller
    // supplies a test for them.
    EXPECT_TRUE(ParseLevelText(text, "two_layers.json", level, error, {})) << error;
}

TEST(LevelFileTest, LoadNamesAMissingFile) {
    LevelRecord out = Sentinel();
    std::string error;
    EXPECT_FALSE(LoadLevelFile(Fixture("no such level.json"), out, error));
    EXPECT_NE(error.find("no such level.json: no such file"), std::string::npos) << error;
    EXPECT_FALSE(LoadLevelFile(Fixture(""), out, error));  // a folder
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    // Checked once after both failures, since neither may touch the record.
    EXPECT_EQ(out, Sentinel());
}

TEST(LevelFileTest, SaveReplacesTheOldFile) {
    TempDir dir;
    const fs::path file = dir.Path() / "level 3.json";
    LevelRecord level;
    std::string error;
    ASSERT_TRUE(LoadLevelFile(Fixture("one_box.json"), level, error)) << error;
    ASSERT_TRUE(SaveLevelFile(file, level, error)) << error;
    // Makes the second save differ from the first, so a file that was not replaced would fail the
    // comparison below.
    level.slotCount = 6;
    ASSERT_TRUE(SaveLevelFile(file, level, error)) << error;
    LevelRecord back;
    ASSERT_TRUE(LoadLevelFile(file, back, error)) << error;
    EXPECT_EQ(back, level);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"level 3.json"});
}

// A level the game could not read back is refused, and the old file and folder stay as they were.
TEST(LevelFileTest, FailedSaveLeavesTheOldFileIntact) {
    TempDir dir;
    const fs::path file = dir.Path() / "level 3.json";
    // Taken from another fixture than the record being saved, so even a partial overwrite would
    // show.
    const std::string old = ReadText(Fixture("rope_pair.json"));
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // first save is tried.
    std::ofstream(file, std::ios::binary) << old;

    LevelRecord good;
    std::string error;
    ASSERT_TRUE(LoadLevelFile(Fixture("one_box.json"), good, error)) << error;
    struct Case {
        const char* what;
        std::function<void(LevelRecord&)> edit;
        const char* expect;
    };
    // Each edit makes a record that the struct can hold but the file cannot carry faithfully or
    // the reader refuses. JSON has no NaN, 12 is no colour, and the byte 0xff never occurs in
    // UTF-8.
    const std::vector<Case> cases = {
        {"dangling link", [](LevelRecord& l) { l.layers[0].bars[0].screws[0].link = "zz"; },
         "screws[0].link"},
        {"no boxes", [](LevelRecord& l) { l.boxes.clear(); }, "boxes"},
        {"not a number",
         [](LevelRecord& l) { l.layers[0].bars[0].rotation = std::numeric_limits<float>::quiet_NaN(); },
         "rotation"},
        {"colour out of range", [](LevelRecord& l) { l.layers[0].barColor = static_cast<eColorType>(12); },
         "barColor"},
        {"text not UTF-8", [](LevelRecord& l) { l.layers[0].name = "Layer \xff"; },
         "does not read back unchanged"},
    };
    for (const Case& c : cases) {
        // Starts from the good record each time, so one row's fault does not reach the next.
        LevelRecord bad = good;
        c.edit(bad);
        EXPECT_FALSE(SaveLevelFile(file, bad, error)) << c.what;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("not saved"), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(ReadText(file), old) << c.what;
        // The listing also proves that a refused save leaves no temporary file beside the old one.
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"level 3.json"}) << c.what;
    }
    // The record is valid here, so the refusal comes from the path alone: the parent folder has to
    // exist before a save.
    EXPECT_FALSE(SaveLevelFile(dir.Path() / "missing folder" / "level 3.json", good, error));
    EXPECT_NE(error.find("no folder"), std::string::npos) << error;
}
