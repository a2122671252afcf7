/*
 * Exercises engine::Prefs through its public calls, first as a store in memory and then as an
 * SQLite file. The file tests share one path and one capturing logger from the fixture, and look
 * at the result from outside the store: by opening the path again, by comparing raw bytes, or
 * through a plain SQLite connection. Where a test inspects the raw file after using a store, it
 * destroys that store first, so that anything written on closing counts too. Files that cannot be
 * used must leave a working store in memory and a single logged error.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/prefs/Prefs.h"

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

// A fresh folder per test, removed afterwards.
class PrefsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep test processes that run side by side out of each
        // other's folders.
        _dir =
            fs::temp_directory_path() / ("pinfall-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(_dir);
        // SetUp does not create "nested", so a test that opens this path directly also needs
        // Prefs::Open to create the missing parent folders.
        _file = _dir / "nested" / "prefs.db";
        _log.EnableCapture(true);
    }
    void TearDown() override { fs::remove_all(_dir); }

    static std::string ReadBytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        // Stream buffer iterators read unformatted, so whitespace and zero bytes are kept; the
        // empty braces are the end-of-stream iterator.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void WriteBytes(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        // The temporary stream is flushed and closed at the end of this statement, so the bytes
        // are in the file before a caller opens it.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Runs SQL over its own connection, bypassing Prefs. ASSERT_* needs a void function, and a
    // failure here returns only from this helper, not from the calling test.
    static void Exec(const fs::path& p, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // The store fell back: one error line equal to LastError, naming the file and `cause`.
    void ExpectFellBack(const Prefs& p, const std::string& cause) {
        EXPECT_FALSE(p.IsPersistent());
        EXPECT_NE(p.LastError().find(_file.string()), std::string::npos) << p.LastError();
        EXPECT_NE(p.LastError().find(cause), std::string::npos) << p.LastError();
        // Stops before the indexing below if nothing was logged. It also means the helper has to
        // run before the test logs anything else.
        ASSERT_EQ(_log.Captured().size(), 1u);
        EXPECT_EQ(_log.Captured()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(_log.Captured()[0].message, p.LastError());
    }

    fs::path _dir;
    fs::path _file;
    engine::Logger _log;
};

}  // namespace

TEST(PrefsTest, KindsAreSeparateAndWritesReplaceAnyKind) {
    auto p = Prefs::InMemory();
    EXPECT_FALSE(p->IsPersistent());
    EXPECT_TRUE(p->LastError().empty());
    EXPECT_FALSE(p->HasKey("k"));
    EXPECT_EQ(p->GetInt("k", 7), 7);

    p->SetString("k", "5");
    EXPECT_TRUE(p->HasKey("k"));
    // The stored text "5" is not converted: asking for an int gives the caller's default, 7.
    EXPECT_EQ(p->GetInt("k", 7), 7);
    EXPECT_EQ(p->GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(p->GetString("k"), "5");

    p->SetInt("k", 9);
    EXPECT_EQ(p->GetString("k", "none"), "none");
    EXPECT_EQ(p->GetInt("k"), 9);

    p->SetFloat("f", 2.5f);
    p->DeleteKey("k");
    EXPECT_FALSE(p->HasKey("k"));
    EXPECT_TRUE(p->HasKey("f"));
    p->DeleteAll();
    EXPECT_FALSE(p->HasKey("f"));
    // Three sets, one DeleteKey and one DeleteAll make five; the reads and HasKey calls add
    // nothing.
    EXPECT_EQ(p->WriteCount(), 5u);
}

TEST_F(PrefsFileTest, ValuesSurviveReopeningTheFile) {
    const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::infinity()};
    // The quote would end an SQL string literal if the key were pasted into a statement, so the
    // key has to travel as data.
    const std::string awkwardKey = "a'); DROP TABLE prefs; --";
    // The zero byte is appended as a char because construction from a literal stops at the first
    // one; "end" is lost if the length is not stored.
    const std::string awkwardText = std::string("q\"uote\\ \xC3\xA9 nul:") + '\0' + "end";
    {
        auto p = Prefs::Open(_file, &_log);
        ASSERT_TRUE(p->IsPersistent()) << p->LastError();
        EXPECT_TRUE(p->LastError().empty());
        for (size_t i = 0; i < std::size(floats); ++i) p->SetFloat("f" + std::to_string(i), floats[i]);
        p->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        p->SetInt("min", std::numeric_limits<int>::min());
        p->SetInt("max", std::numeric_limits<int>::max());
        p->SetString(awkwardKey, awkwardText);
        p->SetString("kind", "text");
        p->SetInt("kind", 3);  // the later kind wins on disk too
        p->SetInt("gone", 1);
        p->DeleteKey("gone");
    }
    // The first store died with its block, so these values can only come from the file.
    auto p = Prefs::Open(_file, &_log);
    ASSERT_TRUE(p->IsPersistent()) << p->LastError();
    for (size_t i = 0; i < std::size(floats); ++i) {
        const float got = p->GetFloat("f" + std::to_string(i));
        // Compares bits because == treats -0.0f and 0.0f as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&got, &floats[i], sizeof got), 0) << i << ": " << got;
    }
    EXPECT_TRUE(std::isnan(p->GetFloat("nan")));
    EXPECT_EQ(p->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(p->GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(p->GetString(awkwardKey), awkwardText);
    EXPECT_EQ(p->GetInt("kind"), 3);
    EXPECT_EQ(p->GetString("kind", "-"), "-");
    EXPECT_FALSE(p->HasKey("gone"));
    EXPECT_TRUE(_log.Captured().empty());
}

TEST_F(PrefsFileTest, AWriteIsOnDiskBeforeItReturns) {
    // The writer stays open throughout, so the reader cannot be seeing something that was only
    // written when the writer closed.
    auto writer = Prefs::Open(_file, &_log);
    writer->SetInt("Coin", 250);
    writer->SetString("s", "x");
    writer->DeleteKey("s");
    // A second connection sees only what has been committed.
    auto reader = Prefs::Open(_file, &_log);
    ASSERT_TRUE(reader->IsPersistent()) << reader->LastError();
    EXPECT_EQ(reader->GetInt("Coin"), 250);
    EXPECT_FALSE(reader->HasKey("s"));
    writer->DeleteAll();
    EXPECT_FALSE(Prefs::Open(_file, &_log)->HasKey("Coin"));
}

TEST_F(PrefsFileTest, CorruptFileFallsBackToMemoryAndIsLeftUntouched) {
    std::string garbage;
    // Since 37 is odd, the pattern runs through all 256 byte values, 16 times over. It starts with
    // 11, not with the 'S' of an SQLite header, and is the same on each run.
    for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 37 + 11) & 0xFF));
    WriteBytes(_file, garbage);

    {
        auto p = Prefs::Open(_file, &_log);
        ExpectFellBack(*p, "not a readable preference store");
        p->SetInt("Coin", 5);
        p->SetString("s", "t");
        EXPECT_EQ(p->GetInt("Coin"), 5);
        EXPECT_EQ(p->WriteCount(), 2u);
    }
    EXPECT_EQ(ReadBytes(_file), garbage);
    // A single entry in the folder means no journal or renamed copy was left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(_file.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(PrefsFileTest, DatabaseOfOtherDataIsNotTakenOver) {
    fs::create_directories(_file.parent_path());
    // This is a valid SQLite file, so it has to be refused for its tables and not for its format.
    Exec(_file, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
    const std::string before = ReadBytes(_file);

    auto p = Prefs::Open(_file, &_log);
    ExpectFellBack(*p, "not a preference store");
    p->SetInt("Coin", 1);
    p.reset();
    EXPECT_EQ(ReadBytes(_file), before);
}

TEST_F(PrefsFileTest, PathThatIsAFolderFallsBack) {
    fs::create_directories(_file);
    auto p = Prefs::Open(_file, &_log);
    ExpectFellBack(*p, "not a regular file");
    p->SetInt("Coin", 1);
    EXPECT_EQ(p->GetInt("Coin"), 1);
}

TEST_F(PrefsFileTest, UnreadableRowsAreSkippedAndKept) {
    // The temporary store creates the table and one good row, then closes at the end of the
    // statement, before Exec adds rows.
    Prefs::Open(_file, &_log)->SetInt("Coin", 250);
    Exec(_file,
         "INSERT INTO prefs VALUES ('weird', 7, 'x');"
         "INSERT INTO prefs VALUES ('big', 1, 5000000000);"
         "INSERT INTO prefs VALUES ('textint', 1, 'abc');");

    auto p = Prefs::Open(_file, &_log);
    ASSERT_TRUE(p->IsPersistent());
    EXPECT_EQ(p->GetInt("Coin"), 250);
    EXPECT_FALSE(p->HasKey("weird"));
    EXPECT_FALSE(p->HasKey("big"));
    EXPECT_FALSE(p->HasKey("textint"));
    ASSERT_EQ(_log.Captured().size(), 1u);
    EXPECT_EQ(_log.Captured()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(_log.Captured()[0].message.find("skipped 3 unreadable entries"), std::string::npos);

    // Overwriting one replaces its row; the others stay on disk for whoever can read them.
    p->SetInt("big", 1);
    p.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    // Coin, weird, textint and the replaced big make four. Dropping the unreadable rows on opening
    // would give two, and adding instead of replacing would give five.
    EXPECT_EQ(sqlite3_column_int(q, 0), 4);
    sqlite3_finalize(q);
    sqlite3_close(db);
}
