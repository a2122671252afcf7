// The command line as a careless or hostile user meets it: saved progress moves only by play, bad
// input is refused with exit 2 and a readable message, nothing is left half-written, nothing runs
// without bound.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/prefs/Prefs.h"
#include "tests/support/CliRun.h"

namespace fs = std::filesystem;
using pinfall::test::LastLine;
using pinfall::test::Pinfall;
using pinfall::test::RunResult;
using pinfall::test::TempFile;

namespace {

// Runs the game as a separate process through Pinfall and judges it by exit code, printed text and
// the bytes left in a data folder. The fixture gives each test its own folder; a test fills the
// store there through Prefs or plain SQLite, passes the folder on with DataArg, and then reads the
// last output line as JSON through Result or looks into the store again. Tests of refused input
// compare the output with an expected message, and where files must stay untouched, Folder is
// taken before and after the commands.
class HostileInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _data = fs::temp_directory_path() /
                ("pinfall-hostile-" + std::to_string(::getpid()) + "-" + info->name());
        // Clears what a run that died before TearDown may have left under the same name.
        fs::remove_all(_data);
        fs::create_directories(_data);
    }
    void TearDown() override { fs::remove_all(_data); }

    fs::path Store() const { return _data / "prefs.db"; }
    std::string DataArg() const { return " --data-dir '" + _data.string() + "'"; }
    void SetStored(const std::string& key, const std::string& text) {
        engine::Prefs::Open(Store())->SetString(key, text);
    }
    // Opens the store anew on each call, so it sees what the last command saved, and read-only, so
    // that looking does not change the files under test.
    std::string Stored(const std::string& key) const {
        return engine::Prefs::OpenReadOnly(Store())->GetAsText(key);
    }
    static std::string Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        // A file that cannot be opened reads as an empty string, not as an error.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Every file of the data folder with its bytes, but the debug log (pinfall.log and its older files),
    // which every run with a data folder writes to.
    std::map<std::string, std::string> Folder() const {
        // The map sorts by name, so two snapshots compare equal whatever order the directory is
        // listed in.
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(_data)) {
            const std::string name = e.path().filename().string();
            // Both conditions are needed. A name like link.log ends in .log but lacks the prefix,
            // so it stays in the comparison.
            const bool debugLog = name.rfind("pinfall.", 0) == 0 && e.path().extension() == ".log";
            // is_regular_file follows symbolic links, so a link to the store is recorded with the
            // store's bytes.
            if (e.is_regular_file() && !debugLog) out[name] = Bytes(e.path());
        }
        return out;
    }
    static nlohmann::json Result(const RunResult& r) {
        // With exceptions switched off, text that is not JSON gives a discarded value. Calling
        // value() on that throws a type error, which gtest reports as a failure of the test.
        return nlohmann::json::parse(LastLine(r.out), nullptr, false);
    }
    // Writes past Prefs, to produce contents that SetString would not. A failed ASSERT in here
    // leaves only this function; the calling test goes on.
    static void Exec(const fs::path& db, const char* sql) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        sqlite3_close(h);
    }

    fs::path _data;
};

// --level picks the level of one headless run; only winning the level the progress is on moves it.
TEST_F(HostileInputTest, ALevelChosenForARunNeverMovesTheProgress) {
    // The stored number is the last level won, so 5 means that level 6 is next.
    SetStored("PlayingLevel", "5");
    // The image goes outside the data folder, or it would show up as a change in the snapshot.
    const fs::path shot = TempFile("level1.png", "");
    const auto before = Folder();
    ASSERT_EQ(
        Pinfall("screenshot --level 1 --bot greedy --at 20 --out '" + shot.string() + "'" + DataArg()).code,
        0);
    EXPECT_EQ(Folder(), before) << "a screenshot changes nothing in the data folder";

    const RunResult replay = Pinfall("play --headless --level 3 --bot greedy" + DataArg());
    EXPECT_EQ(Result(replay).value("result", ""), "win") << replay.out;
    EXPECT_EQ(Result(replay).value("level", 0), 3);
    EXPECT_EQ(Stored("PlayingLevel"), "5");

    // Level 6 is the one the progress is on (5 + 1), so this win is saved, while the win on level
    // 3 above was not.
    const RunResult next = Pinfall("play --headless --level 6 --bot greedy" + DataArg());
    EXPECT_EQ(Result(next).value("result", ""), "win") << next.out;
    EXPECT_EQ(Stored("PlayingLevel"), "6");
    // Without --level the run takes the stored number plus one, 6 + 1 = 7. One second is enough,
    // as only the level is looked at.
    EXPECT_EQ(Result(Pinfall("play --headless --bot greedy --max-seconds 1" + DataArg())).value("level", 0),
              7);
}

TEST_F(HostileInputTest, NoOutputFileMayBeTheStoreOrItsJournal) {
    SetStored("PlayingLevel", "5");
    fs::create_symlink(Store(), _data / "link.log");
    fs::create_hard_link(Store(), _data / "hard.log");
    const auto before = Folder();
    // Five ways to reach the store: its own path, SQLite's write-ahead log beside it, a symbolic
    // link, a hard link and a path with a "." in it. Comparing path texts would miss the last
    // three.
    for (const std::string& out : {Store().string(), Store().string() + "-wal", (_data / "link.log").string(),
                                   (_data / "hard.log").string(), (_data / "." / "prefs.db").string()}) {
        for (const std::string& args :
             {"play --headless --max-seconds 1 --log-file '" + out + "'", "screenshot --out '" + out + "'"}) {
            const RunResult r = Pinfall(args + DataArg());
            EXPECT_EQ(r.code, 2) << args;
            EXPECT_NE(r.out.find("is the saved progress of"), std::string::npos) << r.out;
        }
    }
    // Equal snapshots also show that no -wal file was created by the refused commands.
    EXPECT_EQ(Folder(), before);
}

TEST_F(HostileInputTest, NumbersAndSettingsAreReadWholeAndRangeChecked) {
    // Each row has one bad value and a piece of the message it must cause. NaN needs care because
    // every ordered comparison with it is false, so a test like x <= 0 lets it through. The seed
    // 18446744073709551616 is one more than 64 unsigned bits can hold, and "540px" or "5s" would
    // pass a parser that stops at the first odd character.
    const struct {
        const char* args;
        const char* mentions;
    } cases[] = {
        {"play --headless --max-seconds nan", "--max-seconds: must be a number above 0"},
        {"play --headless --max-seconds inf", "--max-seconds"},
        {"play --headless --max-seconds 1e19", "\"1e19\""},
        {"play --headless --max-seconds 1e308", "\"1e308\""},
        {"play --headless --max-seconds 5s", "\"5s\""},
        {"play --headless --max-wall-seconds 0", "--max-wall-seconds"},
        {"play --headless --seed 18446744073709551616",
         "--seed: must be a whole number from 0 to 18446744073709551615"},
        {"play --headless --seed 0x10", "--seed"},
        {"play --headless --level 2.0", "--level"},
        {"--width 540px", "--width"},
        {"screenshot --out x.png --at 1e7", "--at: must be a number from 0 to 3600"},
        {"screenshot --out x.png --size 1080x1920junk", "--size"},
        {"screenshot --out x.png --size x1920", "--size"},
        {"play --headless --ads garbage", "must have the form key=value"},
        {"play --headless --ads fill=abc", "ads setting \"fill\" is not a number"},
        {"play --headless --ads unknown=1", "unknown ads setting \"unknown\""},
        {"play --headless --ads fill=2", "must lie between 0 and 1"},
        {"generate --level 3 --difficulty nan --out x.json", "--difficulty: must be a number from 0 to 1"},
        {"generate --level 3 --jobs 2cores --out x.json", "--jobs"},
        {"difficulty --plays 1e3", "--plays: must be a whole number from 1 to 1000"},
        {"screenshots --levels 1-2 --out shots --columns 0", "--columns"},
    };
    for (const auto& c : cases) {
        const RunResult r = Pinfall(c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.mentions), std::string::npos) << c.args << "\n" << r.out;
        // The result line is printed by a run, so its absence shows that the value was refused
        // before play began.
        EXPECT_EQ(r.out.find("{\"result\""), std::string::npos) << c.args << ": no run";
    }
}

// A script is a regular file of at most 1 MiB; a bad line is quoted short and escaped.
TEST_F(HostileInputTest, TapScriptsAreBoundedAndBadLinesQuotedReadably) {
    const auto start = std::chrono::steady_clock::now();
    // /dev/zero has no end. Reading it up to the end of file would never return, which is why the
    // time is limited below.
    RunResult r = Pinfall("play --headless --script /dev/zero");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("/dev/zero: not a regular file"), std::string::npos) << r.out;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

    // 2u << 20 is 2097152 bytes, twice the limit. A line starting with # is accepted in a script,
    // as the next case shows, so the size is what gets this file refused.
    r = Pinfall("play --headless --script '" + TempFile("big.txt", std::string(2u << 20, '#')).string() +
                "'");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("larger than 1048576 bytes"), std::string::npos) << r.out;

    std::string junk = "1 2 \x1b[2J";
    for (int i = 0; i < 100000; ++i) junk += static_cast<char>(i % 251 + 1);
    r = Pinfall("play --headless --script '" + TempFile("junk.txt", "# ok\n" + junk + "\n").string() + "'");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("junk.txt:2: expected"), std::string::npos) << r.out.substr(0, 300);
    EXPECT_NE(r.out.find("\"1 2 \\x1B[2J"), std::string::npos) << r.out.substr(0, 300);
    EXPECT_LT(r.out.size(), 600u);
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // control characters.
    for (char c : r.out)
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << static_cast<int>(c);
}

// The image is written under another name and renamed once whole: a write that fails (here the
// file-size limit, as on a full disk) exits non-zero and leaves nothing.
TEST_F(HostileInputTest, AScreenshotThatCannotBeWrittenLeavesNoFile) {
    // The image goes straight into the test's folder, and no --data-dir is passed, so anything
    // found there afterwards comes from writing the image.
    const fs::path out = _data / "shot.png";
    // The plain shot, and the shot filtered as a colour-blind player sees it (written a second time).
    for (const std::string extra : {"", " --simulate deuteranopia"}) {
        const std::string args = "screenshot --out '" + out.string() + "'" + extra;
        // Exceeding the limit raises SIGXFSZ, which ends a process by default. An ignored signal
        // stays ignored in the child, so there the write fails with an error that the program has
        // to handle.
        const RunResult r = Pinfall(args, "ulimit -f 16; trap '' XFSZ;");
        EXPECT_EQ(r.code, 1) << extra << r.out;
        EXPECT_NE(r.out.find("shot.png cannot be written"), std::string::npos) << extra << r.out;
        EXPECT_TRUE(fs::is_empty(_data)) << extra << ": no image and no temporary file";
        // The same command without the limit must succeed, which ties the failure above to the
        // limit and not to the arguments.
        ASSERT_EQ(Pinfall(args).code, 0) << extra;
        // A PNG file starts with a byte above the ASCII range, followed by the letters PNG, so the
        // comparison starts at index 1.
        EXPECT_EQ(Bytes(out).substr(1, 3), "PNG") << extra;
        // The next round expects an empty folder again.
        fs::remove(out);
    }
}

TEST_F(HostileInputTest, AHeadlessRunStopsAtItsWallTimeBound) {
    const auto start = std::chrono::steady_clock::now();
    // A day of game time against half a second of real time, so the wall clock bound is the one
    // reached. The 20 seconds allowed below leave room for a slow machine.
    const RunResult r = Pinfall("play --headless --max-seconds 86400 --max-wall-seconds 0.5");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(Result(r).value("result", ""), "timeout");
    EXPECT_NE(r.out.find("stopped after 0.5 seconds of real time (--max-wall-seconds)"), std::string::npos)
        << r.out;
}

// A store the game cannot use is said on standard error in every mode, verbose or not.
TEST_F(HostileInputTest, AnUnusableStoreIsReportedWithoutVerbose) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before the game starts.
    std::ofstream(Store(), std::ios::binary) << std::string(8192, '\x5a');
    const RunResult r = Pinfall("play --headless --max-seconds 1" + DataArg());
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(
        r.out.find("pinfall: Preference store '" + Store().string() + "' is not a readable preference store"),
        std::string::npos)
        << r.out;
    // The run goes on with exit code 0, yet the damaged file must keep its bytes: it is neither
    // repaired nor replaced.
    EXPECT_EQ(Bytes(Store()), std::string(8192, '\x5a'));
}

// Progress edited by hand into SQLite's own integer type is read, and saved back in the usual form.
TEST_F(HostileInputTest, ProgressStoredAsAnSqliteIntegerIsPlayedOn) {
    // Writing through Prefs first creates the table and the row, which the UPDATE then turns into
    // an integer. From 4 the game plays level 5, and the win is saved as the text "5".
    SetStored("PlayingLevel", "0");
    Exec(Store(), "UPDATE prefs SET value = 4 WHERE key = 'PlayingLevel'");
    const RunResult r = Pinfall("play --headless --bot greedy" + DataArg());
    EXPECT_EQ(Result(r).value("level", 0), 5) << r.out;
    EXPECT_EQ(Result(r).value("result", ""), "win");
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(Store().c_str(), &h), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    // typeof shows how SQLite holds the value. Reading it only as text would hide the difference
    // between the integer 5 and the string "5".
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT kind, typeof(value), value FROM prefs WHERE key = 'PlayingLevel'",
                                 -1, &q, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(q, 0), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)), "text");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 2)), "5");
    // The texts returned by sqlite3_column_text belong to the statement and are gone once it is
    // finalized, so this must come after the comparisons.
    sqlite3_finalize(q);
    sqlite3_close(h);
}

TEST_F(HostileInputTest, TheLargestStoredLevelStaysPositive) {
    // This is the largest 32-bit signed integer. The usual step to the stored number plus one
    // would overflow, so the level has to stay at this value.
    SetStored("PlayingLevel", "2147483647");
    const RunResult r = Pinfall("play --headless --max-seconds 1" + DataArg());
    EXPECT_EQ(Result(r).value("level", 0), 2147483647) << r.out;
}

// Taps a platform overlay takes (here the consent dialog, open from about 1.2 s to 2.7 s) never reach
// the board and are counted apart.
TEST_F(HostileInputTest, TapsAnOverlaySwallowsAreCountedApart) {
    // Each line is a time followed by a position. The tap at 0.5 s comes before the dialog and
    // counts; those at 2.0 s and 2.2 s fall while it is open, giving 1 and 2.
    const fs::path script = TempFile("taps.txt", "0.5 0 0\n2.0 0 0\n2.2 0.5 0.5\n");
    const RunResult r = Pinfall("play --headless --max-seconds 3 --script '" + script.string() + "'");
    // The default of -1 tells a missing field from a count of 0.
    EXPECT_EQ(Result(r).value("taps", -1), 1) << r.out;
    EXPECT_EQ(Result(r).value("taps_ignored", -1), 2) << r.out;
}

TEST_F(HostileInputTest, DamagedAnalyticsRecordsArePrintedAsUnreadable) {
    std::string file = R"({"time":"t","kind":"event","name":"level_start","params":{"level":1}})"
                       "\n";
    // Deep nesting can exhaust the stack of a parser that calls itself for each bracket.
    file += std::string(200000, '[') + "\n";
    // An escape sequence that would clear a terminal, and the byte 0xFF, which never occurs in
    // valid UTF-8.
    file += "{\"time\":\"t\",\"kind\":\"x\x1b[2J\",\"v\":\"\xFF\"}\n";
    file += std::string(3u << 20, 'x') + "\n";
    // A good record after the damaged ones shows that reading carries on to the end of the file.
    file += R"({"time":"u","kind":"event","name":"level_end"})"
            "\n";
    std::ofstream(_data / "analytics.jsonl", std::ios::binary) << file;
    const RunResult r = Pinfall("events" + DataArg());
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("level_start  level=1"), std::string::npos) << r.out.substr(0, 400);
    EXPECT_NE(r.out.find("(unreadable line) [[[["), std::string::npos);
    EXPECT_NE(r.out.find("x\\x1B[2J"), std::string::npos) << r.out.substr(0, 800);
    EXPECT_NE(r.out.find("bytes skipped"), std::string::npos);
    EXPECT_NE(r.out.find("level_end"), std::string::npos);
    // The input is over 3 MB, so this holds only if long lines are cut short when printed.
    EXPECT_LT(r.out.size(), 4000u);
}

}  // namespace
