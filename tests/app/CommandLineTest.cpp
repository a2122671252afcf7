/*
 * Tests the command line from two sides. Some tests run the program through Pinfall and judge its
 * exit code and output; others call the option, tap script and data folder functions directly. A
 * headless run reports its outcome as JSON on the last line of output, which the tests parse after
 * checking the exit code. Levels come from the fixtures folder, while scripts, logs and broken
 * input are temporary files.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Headless.h"
#include "app/Options.h"
#include "app/Paths.h"
#include "tests/support/CliRun.h"

namespace fs = std::filesystem;

using pinfall::test::LastLine;
using pinfall::test::Pinfall;
using pinfall::test::RunResult;
using pinfall::test::TempFile;

// Covers unknown flags and values, a missing level file, an out-of-range level, and options that
// need or exclude one another: play with --level needs --headless, screenshot needs --out,
// --boosters needs --bot, and --bot cannot be combined with --script. Each must exit with 2.
TEST(CommandLine, BadArgumentsExitTwoWithAMessage) {
    struct Case {
        const char* args;
        // Text that must occur somewhere in the output, so the message points at the argument at
        // fault.
        const char* mentions;
    };
    const Case cases[] = {
        {"--no-such-flag", "no-such-flag"},
        {"play --headless --bot clever", "clever"},
        {"play --level 3", "headless"},
        {"play --headless --level-file /no/such/level.json", "/no/such/level.json"},
        {"play --headless --level 0", "level"},
        {"screenshot --level 1", "out"},
        {"play --headless --bot greedy --script /dev/null", "excludes"},
        {"play --headless --boosters", "--bot"},
        {"screenshot --out x.png --simulate tritanopia", "tritanopia"},
        {"--language klingon", "klingon"},
        {"play --headless --language de_DE", "de_DE"},
        {"screenshot --out x.png --language ''", "language"},
    };
    for (const auto& c : cases) {
        const RunResult r = Pinfall(c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.mentions), std::string::npos) << c.args << "\n" << r.out;
    }
}

// Looks for plain substrings, so the help may be reworded or laid out anew as long as these names
// stay in it.
TEST(CommandLine, HelpListsEveryCommand) {
    const RunResult r = Pinfall("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* word : {"play", "screenshot", "events", "--data-dir", "--dev"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    // The options of play are looked up in that command's own help, not in the general one.
    const RunResult play = Pinfall("play --help");
    EXPECT_EQ(play.code, 0);
    for (const char* word : {"--level-file", "--bot", "--boosters", "--script", "--seed", "--max-seconds",
                             "--log-file", "--dev"})
        EXPECT_NE(play.out.find(word), std::string::npos) << word;
}

// A command is read by its word wherever it stands, and only by it: an option's value that happens to be a
// command's name is still the option's.
TEST(CommandLine, EachCommandIsChosenByItsOwnWord) {
    using pinfall::Command;
    struct Case {
        std::vector<std::string> args;
        Command command;
    };
    // In the sixth case both "screenshot" and "edit" are values of --log-file, which leaves "play"
    // as the only command word. Where no command word is left, Window is expected.
    const Case cases[] = {
        {{}, Command::Window},
        {{"--level", "3"}, Command::Window},
        {{"--log-file", "play"}, Command::Window},
        {{"--data-dir", "validate", "--log-file", "solve"}, Command::Window},
        {{"play", "--headless"}, Command::Play},
        {{"--log-file", "screenshot", "play", "--headless", "--log-file", "edit"}, Command::Play},
        {{"screenshot", "--out", "play"}, Command::Screenshot},
        {{"events"}, Command::Events},
        {{"edit", "level 1.json", "list"}, Command::Edit},
        {{"validate"}, Command::Validate},
        {{"screenshots", "--out", "shots"}, Command::Screenshots},
        {{"generate", "--out", "difficulty"}, Command::Generate},
        {{"difficulty"}, Command::Difficulty},
        {{"solve", "1"}, Command::Solve},
    };
    for (const auto& c : cases) {
        // The first argument is the program's name, as in main, so the words under test start at
        // index 1.
        std::vector<std::string> words = {"pinfall"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of words, so words must be complete before this loop
        // and stay unchanged until parsing is done.
        for (auto& w : words) argv.push_back(w.data());
        pinfall::Options o;
        const auto code = pinfall::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o);
        const std::string line = ::testing::PrintToString(c.args);
        // Parsing yields no exit code when the caller should carry on with the chosen command.
        EXPECT_FALSE(code.has_value()) << line;
        EXPECT_EQ(o.command, c.command) << line;
    }
}

TEST(CommandLine, BrokenLevelFileIsContentErrorNamingThePlace) {
    // The text breaks off inside the boxes array, so it is not valid JSON. The result is the same
    // exit code as for bad arguments, with the file named in the output.
    const fs::path bad =
        TempFile("broken.json", "{ \"format\": 1, \"slotCount\": 5, \"boxes\": [ { \"color\": \"Mauve\" ");
    const RunResult r = Pinfall("play --headless --level-file '" + bad.string() + "'");
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find("broken.json"), std::string::npos) << r.out;
}

TEST(CommandLine, HeadlessPlayEndsWithOneJsonLine) {
    const fs::path level = fs::path(PINFALL_FIXTURES_DIR) / "levels" / "one_box.json";
    const RunResult r =
        Pinfall("play --headless --level-file '" + level.string() + "' --bot greedy --max-seconds 60");
    // Stops here on failure, because the last line need not be JSON then and parsing it would
    // throw.
    ASSERT_EQ(r.code, 0) << r.out;
    const auto j = nlohmann::json::parse(LastLine(r.out));
    EXPECT_EQ(j.at("result"), "win");
    EXPECT_EQ(j.at("level"), 1);
    // The level has two screws, so a win takes at least two taps; the bot is free to use more.
    EXPECT_GE(j.at("taps").get<int>(), 2);
    EXPECT_GT(j.at("frames").get<int>(), 0);
    EXPECT_GT(j.at("game_seconds").get<double>(), 0);
    EXPECT_EQ(j.at("boosters_used"), 0);
}

// The two screws of the one-box level, then the win popup's CONTINUE where docs/popup-buttons.md puts it:
// the run goes on past the win for the press, and the JSON line shows the paid reward.
TEST(CommandLine, AScriptPressesTheWinPopupsContinue) {
    const fs::path level = fs::path(PINFALL_FIXTURES_DIR) / "levels" / "one_box.json";
    // The two runs differ only in the third tap, so any difference in the results comes from
    // pressing CONTINUE.
    for (const bool press : {false, true}) {
        // Each script line is seconds, x and y; the third tap comes at 4.0 s, after the win.
        const fs::path script = TempFile(
            "press.txt", std::string("0.5 -1.4 -1.7\n0.8 1.4 -1.7\n") + (press ? "4.0 0 -5.67\n" : ""));
        const RunResult r = Pinfall("play --headless --level-file '" + level.string() + "' --script '" +
                                    script.string() + "' --max-seconds 20");
        ASSERT_EQ(r.code, 0) << r.out;
        const auto j = nlohmann::json::parse(LastLine(r.out));
        EXPECT_EQ(j.at("result"), "win");
        // The level counts as completed with or without the press; only the coins depend on it,
        // 100 without and 110 with.
        EXPECT_EQ(j.at("completed"), 1);
        EXPECT_EQ(j.at("coins"), press ? 110 : 100);
        EXPECT_EQ(j.at("taps"), 2);  // the press went to the popup, not to the board
        EXPECT_EQ(j.at("taps_ignored"), press ? 1 : 0);
        EXPECT_EQ(j.at("hearts"), 5);
    }
}

// Runs the random bot twice with seed 7 and compares the logs byte for byte, so anything in them
// that varies between runs, such as a wall-clock time, would fail the test.
TEST(CommandLine, SameSeedSameLog) {
    const fs::path level = fs::path(PINFALL_FIXTURES_DIR) / "levels" / "two_layers.json";
    const fs::path a = TempFile("a.log", ""), b = TempFile("b.log", "");
    for (const auto& f : {a, b})
        ASSERT_EQ(Pinfall("play --headless --seed 7 --bot random --max-seconds 30 --level-file '" +
                          level.string() + "' --log-file '" + f.string() + "'")
                      .code,
                  0);
    std::ifstream fa(a), fb(b);
    const std::string la((std::istreambuf_iterator<char>(fa)), {}),
        lb((std::istreambuf_iterator<char>(fb)), {});
    // Two empty logs would also be equal, so this makes the comparison mean something.
    EXPECT_FALSE(la.empty());
    EXPECT_EQ(la, lb);
    // Every line is "<seconds with 3 decimals>\t<frame>\t<message>".
    std::istringstream lines(la);
    std::string line;
    while (std::getline(lines, line)) {
        // With no tab at all, t1 is npos and t1 + 1 wraps to 0; the second search then finds
        // nothing either, and the assertion below catches both cases.
        const auto t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
        ASSERT_NE(t2, std::string::npos) << line;
        // Three decimals put the point four characters before the first tab: in "12.345" the tab
        // is at 6 and the point at 2.
        EXPECT_EQ(line.substr(t1 - 4, 1), ".") << line;
    }
}

TEST(TapScript, ParsesTapsAndRejectsBadLines) {
    std::vector<pinfall::ScriptTap> taps;
    std::string error;
    // Holds a comment line and a blank line, which must be skipped, and two taps in reverse time
    // order.
    const auto good = TempFile("good.txt", "# taps\n1.5 0 2\n\n0.5 -1.25 3.5\n");
    ASSERT_TRUE(pinfall::ParseTapScript(good.string(), taps, error)) << error;
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_DOUBLE_EQ(taps[0].seconds, 0.5);  // sorted by time
    EXPECT_FLOAT_EQ(taps[0].x, -1.25f);
    // In turn: too few fields, a time that is no number, too many fields, a negative time and a
    // NaN time.
    for (const char* bad : {"1 2\n", "x 1 2\n", "1 2 3 4\n", "-1 0 0\n", "nan 0 0\n"}) {
        taps.clear();
        const auto f = TempFile("bad.txt", bad);
        EXPECT_FALSE(pinfall::ParseTapScript(f.string(), taps, error)) << bad;
        // The error must give the file and the line, counted from 1.
        EXPECT_NE(error.find("bad.txt:1"), std::string::npos) << error;
    }
}

TEST(DataDir, ExplicitChoiceWinsThenEnvironmentThenXdg) {
    const char* keep = std::getenv("PINFALL_DATA_DIR");
    ::setenv("PINFALL_DATA_DIR", "/tmp/from-env", 1);
    // The environment variable is set at this point, so this shows that the flag beats it.
    EXPECT_EQ(pinfall::ResolveDataDir(std::string("/tmp/flag")).path, fs::path("/tmp/flag"));
    // A folder named by the variable counts as chosen explicitly, just like one given by flag; the
    // XDG fallback below does not.
    EXPECT_TRUE(pinfall::ResolveDataDir(std::nullopt).explicitlyChosen);
    EXPECT_EQ(pinfall::ResolveDataDir(std::nullopt).path, fs::path("/tmp/from-env"));
    ::unsetenv("PINFALL_DATA_DIR");
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    // The XDG folder is shared between programs, so "pinfall" is appended to it, while the other
    // two paths are used as given.
    EXPECT_EQ(pinfall::ResolveDataDir(std::nullopt).path, fs::path("/tmp/xdg/pinfall"));
    EXPECT_FALSE(pinfall::ResolveDataDir(std::nullopt).explicitlyChosen);
    if (keep) ::setenv("PINFALL_DATA_DIR", keep, 1);
}

TEST(CommandLine, ProgressWrittenByOneProcessIsReadByTheNext) {
    // The process id keeps test processes running at the same time out of each other's folder;
    // clearing it first removes leftovers from an earlier process with the same id.
    const fs::path data = fs::temp_directory_path() / ("pinfall-data-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const fs::path level = fs::path(PINFALL_FIXTURES_DIR) / "levels" / "one_box.json";
    // Both runs use identical arguments, so only the stored progress can change the reported
    // level. The level file is the same too, which shows that "level" follows the player's
    // progress and not the file.
    const std::string args = "play --headless --bot greedy --max-seconds 60 --data-dir '" + data.string() +
                             "' --level-file '" + level.string() + "'";
    const RunResult first = Pinfall(args);
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_EQ(nlohmann::json::parse(LastLine(first.out)).at("level"), 1);
    // The win counted level 1 as completed in the store; a new process starts on level 2.
    const RunResult second = Pinfall(args);
    ASSERT_EQ(second.code, 0) << second.out;
    EXPECT_EQ(nlohmann::json::parse(LastLine(second.out)).at("level"), 2);
    // Without a data folder nothing is kept: a run always starts as a new player.
    const RunResult fresh =
        Pinfall("play --headless --bot greedy --max-seconds 60 --level-file '" + level.string() + "'");
    EXPECT_EQ(nlohmann::json::parse(LastLine(fresh.out)).at("level"), 1);
    fs::remove_all(data);
}
