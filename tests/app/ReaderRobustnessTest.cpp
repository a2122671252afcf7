// Every file the game reads, fed what a disk can hold by mistake: a folder, an empty file, random
// bytes, a number too large for any type. The game never crashes on one: a file the run cannot do
// without stops it with a message naming the file (exit 2); any other is reported in one line at most
// and the level is played.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "PinfallProcess.h"
#include "app/Headless.h"
#include "engine/prefs/Prefs.h"

namespace fs = std::filesystem;
using pinfall::test::RunPinfall;
using pinfall::test::TempDir;

namespace {

// Drives the built game over a table of readers, once for each pairing of reader and input, and
// judges the run by exit code, standard error and the last line of standard output. A table row
// says where its file lives, how to write the huge-number variant and which command line makes the
// game read it. Each run gets a fresh folder; the bad file is written there, the row supplies
// arguments and environment, and only then does the game start. Of the other two tests, one reuses
// the settings row with single values edited, and one calls the tap script parser directly.
enum class Input { Folder, Empty, RandomBytes, HugeNumber };
const char* Name(Input i) {
    switch (i) {
        case Input::Folder:
            return "a folder";
        case Input::Empty:
            return "an empty file";
        case Input::RandomBytes:
            return "random bytes";
        case Input::HugeNumber:
            return "a huge number";
    }
    return "?";
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// The fixed seed gives the same 4096 bytes on every run, so a failure can be repeated. Each byte
// is the low eight bits of one generator value.
std::string RandomBytes() {
    std::mt19937 gen(7);
    std::string s(4096, '\0');
    for (auto& c : s) c = static_cast<char>(gen());
    return s;
}

// Changes the first match only. A missing `from` marks the test as failed but still returns the
// text unaltered, because gtest's ASSERT macros cannot be used in a function that returns a value.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

const fs::path kAssets = PINFALL_ASSETS_DIR;
const std::string kPlay = "play --headless --level 1 --bot greedy --max-seconds 30";

struct Reader {
    const char* name;
    const char* file;  // the name the game's messages use for it
    bool needed;       // without it the run cannot start: exit 2
    // Inputs the game takes without a word (a fresh file is written over them, or they mean nothing);
    // on every other one it says so in one line naming the file.
    std::vector<Input> quietOn;
    // Where the reader's file lives under the run's folder, and the command line that reads it.
    std::function<fs::path(const fs::path& dir)> where;
    // May fill `env` and may also build files under `dir`, as the asset rows do, so it has to be
    // called before the game starts. Rows that need no variables leave `env` untouched.
    std::function<std::string(const fs::path& dir, std::string& env)> command;
    // A well-formed file of this kind holding a number too large for it.
    std::function<void(const fs::path& file)> writeHuge;
};

std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// The shipped assets under d/assets, links to them except on the way to `replaced`, which the caller
// writes; sets $PINFALL_ASSETS for the run and returns the command line.
std::string AssetsWith(const fs::path& d, const fs::path& replaced, std::string& env) {
    fs::path real = d / "assets", shipped = kAssets;
    // Walks down `replaced` one part at a time. For config/sdk-settings.json the first round links
    // everything in the shipped folder except config, and the second links everything in config
    // except sdk-settings.json. The folders on the way are therefore real ones, and the replaced
    // file is never a link back to the shipped one.
    for (const auto& part : replaced) {
        fs::create_directories(real);
        for (const auto& e : fs::directory_iterator(shipped)) {
            const fs::path link = real / e.path().filename();
            if (e.path().filename() != part && !fs::exists(fs::symlink_status(link)))
                fs::create_symlink(e.path(), link);
        }
        real /= part;
        shipped /= part;
    }
    env = "PINFALL_ASSETS=" + Quoted(d / "assets");
    return kPlay;
}

// Built on the first call and shared by the tests. SettingsProblemsNameTheSetting takes the
// settings row by its index, 2, so adding a row before it means changing that index too.
const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers = {
        {"level",
         "level.json",
         true,
         {},
         [](const fs::path& d) { return d / "level.json"; },
         [](const fs::path& d, std::string&) {
             return "play --headless --bot greedy --max-seconds 30 --level-file " + Quoted(d / "level.json");
         },
         [](const fs::path& f) {
             // 1e999 is far past the largest double, about 1.8e308, so it has to be put in by
             // editing the text, not by setting a parsed value.
             WriteText(f, Replace(ReadText(fs::path(PINFALL_FIXTURES_DIR) / "levels" / "one_box.json"),
                                  "\"slotCount\": 5", "\"slotCount\": 1e999"));
         }},
        {"tap script",
         "taps.txt",
         true,
         {Input::Empty},
         [](const fs::path& d) { return d / "taps.txt"; },
         [](const fs::path& d, std::string&) {
             return "play --headless --level 1 --max-seconds 2 --script " + Quoted(d / "taps.txt");
         },
         [](const fs::path& f) { WriteText(f, "1e999 0 0\n"); }},
        {"settings",
         "sdk-settings.json",
         false,
         {},
         [](const fs::path& d) { return d / "assets" / "config" / "sdk-settings.json"; },
         [](const fs::path& d, std::string& env) { return AssetsWith(d, "config/sdk-settings.json", env); },
         [](const fs::path& f) {
             WriteText(f, Replace(ReadText(kAssets / "config" / "sdk-settings.json"), "\"seed\": 1,",
                                  "\"seed\": 1e999,"));
         }},
        {"sprite list",
         "sprites.json",
         false,
         {},
         [](const fs::path& d) { return d / "assets" / "art" / "sprites.json"; },
         [](const fs::path& d, std::string& env) { return AssetsWith(d, "art/sprites.json", env); },
         [](const fs::path& f) { WriteText(f, "{\"sprites\": {\"board/hole\": {\"pivot\": [1e999, 0]}}}"); }},
        {"colours",
         "colors.json",
         false,
         {},
         [](const fs::path& d) { return d / "assets" / "art" / "colors.json"; },
         [](const fs::path& d, std::string& env) { return AssetsWith(d, "art/colors.json", env); },
         [](const fs::path& f) {
             WriteText(f, "{\"colors\": [{\"type\": \"Red\", \"colorScrew\": [1e999, 0, 0, 1]}]}");
         }},
        {"consent",
         "consent.json",
         false,
         {Input::Empty, Input::RandomBytes, Input::HugeNumber},
         [](const fs::path& d) { return d / "data" / "consent.json"; },
         [](const fs::path& d, std::string&) { return kPlay + " --data-dir " + Quoted(d / "data"); },
         [](const fs::path& f) { WriteText(f, "{\"answer\": 1e999}"); }},
        {"prefs",
         "prefs.db",
         false,
         {Input::Empty, Input::HugeNumber},
         [](const fs::path& d) { return d / "data" / "prefs.db"; },
         [](const fs::path& d, std::string&) { return kPlay + " --data-dir " + Quoted(d / "data"); },
         [](const fs::path& f) {
             fs::create_directories(f.parent_path());
             // The store is written by the game's own code so that the file itself is well formed
             // and only the values are out of range: the Coin text has 30 digits, while a 64-bit
             // integer holds at most 20.
             auto store = engine::Prefs::Open(f, nullptr);
             store->SetString("PlayingLevel", "1e999");
             store->SetString("Coin", "123456789012345678901234567890");
             store->SetString("Live", "-1e999");
         }},
    };
    return readers;
}

}  // namespace

// Seven rows and four inputs give 28 runs. Seven of them must stop with exit 2, six must play in
// silence, and fifteen must play with one line of warning.
TEST(ReaderRobustness, EveryReaderSurvivesAFolderAnEmptyFileRandomBytesAndAHugeNumber) {
    for (const Reader& reader : Readers()) {
        for (Input input : {Input::Folder, Input::Empty, Input::RandomBytes, Input::HugeNumber}) {
            SCOPED_TRACE(std::string(reader.name) + " fed " + Name(input));
            TempDir dir;
            const fs::path file = reader.where(dir.Path());
            fs::create_directories(file.parent_path());
            switch (input) {
                case Input::Folder:
                    fs::create_directories(file);
                    break;
                case Input::Empty:
                    WriteText(file, "");
                    break;
                case Input::RandomBytes:
                    WriteText(file, RandomBytes());
                    break;
                case Input::HugeNumber:
                    reader.writeHuge(file);
                    break;
            }
            std::string env;
            const std::string args = reader.command(dir.Path(), env);
            const auto r = RunPinfall(args, env);
            const auto lines = r.ErrLines();

            const bool quiet =
                std::find(reader.quietOn.begin(), reader.quietOn.end(), input) != reader.quietOn.end();
            // `quietOn` wins over `needed`: an empty tap script belongs to a needed reader, yet it
            // goes on to the checks for a played level.
            if (reader.needed && !quiet) {
                EXPECT_EQ(r.code, 2) << r.err;
                // Guards lines[0]. A failed ASSERT leaves the whole test, so the remaining
                // pairings are not run after it.
                ASSERT_FALSE(lines.empty());
                EXPECT_NE(lines[0].find(reader.file), std::string::npos) << r.err;
                EXPECT_EQ(r.out, "");
                continue;
            }
            ASSERT_EQ(r.code, 0) << r.err;
            // With exceptions turned off, bad text gives a discarded value, which is not an
            // object, so the next check fails and shows the output instead of a throw ending the
            // test.
            const auto result = nlohmann::json::parse(r.LastOutLine(), nullptr, false);
            ASSERT_TRUE(result.is_object()) << r.out;
            EXPECT_TRUE(result.contains("result")) << r.out;
            if (quiet) {
                EXPECT_EQ(r.err, "");
                continue;
            }
            ASSERT_EQ(lines.size(), 1u) << r.err;
            EXPECT_NE(lines[0].find(reader.file), std::string::npos) << lines[0];
            if (std::string(reader.name) == "settings") {
                EXPECT_NE(lines[0].find("ads are off for this run"), std::string::npos) << lines[0];
            }
        }
    }
}

TEST(ReaderRobustness, SettingsProblemsNameTheSetting) {
    struct Case {
        const char* from;
        const char* to;
        const char* names;
    };
    // Each case breaks one shipped value in its own way: a number past the range of a double, a
    // number in place of a boolean, a number in place of a string, and an integer too long for 64
    // bits. The expected name includes its quotes, so a longer name ending in the same word does
    // not match.
    const Case cases[] = {
        {"\"inter.fill\": 0.9,", "\"inter.fill\": 1e400,", "\"simulation.inter.fill\""},
        {"\"enableLog\": false", "\"enableLog\": 3", "\"tracker.enableLog\""},
        {"\"RewardedAdUnitId\": \"1df997d529975dcb\"", "\"RewardedAdUnitId\": 16", "\"RewardedAdUnitId\""},
        {"\"seed\": 1,", "\"seed\": 123456789012345678901234567890,", "\"seed\""},
    };
    const std::string shipped = ReadText(kAssets / "config" / "sdk-settings.json");
    const Reader& settings = Readers()[2];
    ASSERT_STREQ(settings.name, "settings");
    for (const auto& c : cases) {
        TempDir dir;
        WriteText(settings.where(dir.Path()), Replace(shipped, c.from, c.to));
        std::string env;
        const std::string args = settings.command(dir.Path(), env);
        const auto r = RunPinfall(args, env);
        EXPECT_EQ(r.code, 0) << c.to;
        ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
        EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
    }
}

TEST(ReaderRobustness, TheTapScriptReaderRefusesAFolderItself) {
    TempDir dir;
    std::vector<pinfall::ScriptTap> taps;
    std::string error;
    // Called in this process, without the game around it. On Linux a folder can be opened for
    // reading and only the read fails, so checking that the open worked is not enough here.
    EXPECT_FALSE(pinfall::ParseTapScript(dir.Path().string(), taps, error));
    EXPECT_NE(error.find(dir.Path().string()), std::string::npos) << error;
}
