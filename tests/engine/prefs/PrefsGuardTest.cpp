// What the store does with files it cannot use: it leaves them exactly as they are, and it still
// reads what it can.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "engine/prefs/Prefs.h"

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

class PrefsGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir =
            fs::temp_directory_path() / ("pinfall-guard-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _file = _dir / "prefs.db";
        _log.EnableCapture(true);
        _log.SetUserErrorSink([this](std::string_view line) { _alerts.emplace_back(line); });
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(_dir);
    }

    static std::string ReadBytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Every file of the folder with its bytes.
    std::map<std::string, std::string> Folder() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(_dir))
            if (e.is_regular_file()) out[e.path().filename().string()] = ReadBytes(e.path());
        return out;
    }
    static void Exec(const fs::path& p, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // A store at `file` holding PlayingLevel = `level`, written through a store the game would make.
    void MakeStore(const fs::path& file, const std::string& level) {
        auto p = Prefs::Open(file);
        ASSERT_TRUE(p->IsPersistent()) << p->LastError();
        p->SetString("Coin", "250");
        p->SetString("PlayingLevel", level);
    }
    void ExpectOneAlert(const Prefs& p, const std::string& cause) {
        EXPECT_FALSE(p.IsPersistent());
        EXPECT_NE(p.LastError().find(cause), std::string::npos) << p.LastError();
        ASSERT_EQ(_alerts.size(), 1u);
        EXPECT_NE(_alerts[0].find(cause), std::string::npos) << _alerts[0];
    }

    fs::path _dir, _file;
    engine::Logger _log;
    std::vector<std::string> _alerts;
};

// The write-ahead log of another store, beside ours: replayed, it would put that store's progress in
// place of ours; refused for good, no later run would save. It is kept under another name, byte for
// byte, with one message, and ours is read from the file alone and saved to again.
TEST_F(PrefsGuardTest, AJournalOfAnotherStoreIsMovedAsideAndSavingGoesOn) {
    MakeStore(_file, "5");
    const fs::path other = _dir / "other" / "prefs.db";
    MakeStore(other, "2");
    {
        auto holder = Prefs::Open(other);  // an open store keeps its log
        holder->SetString("PlayingLevel", "1");
        fs::copy_file(other.string() + "-wal", _file.string() + "-wal");
    }
    fs::remove_all(_dir / "other");
    const std::string stray = ReadBytes(_file.string() + "-wal");

    auto p = Prefs::Open(_file, &_log);
    EXPECT_TRUE(p->IsPersistent()) << p->LastError();
    ASSERT_EQ(_alerts.size(), 1u);
    EXPECT_NE(_alerts[0].find("prefs.db-wal of another store; it is kept as prefs.db-wal.stray-"),
              std::string::npos)
        << _alerts[0];
    EXPECT_EQ(p->GetString("PlayingLevel"), "5") << "the store's own values serve the run";
    p->SetString("PlayingLevel", "6");
    p.reset();
    std::vector<std::string> kept;
    for (const auto& e : fs::directory_iterator(_dir))
        if (e.path().filename().string().rfind("prefs.db-wal.stray-", 0) == 0 &&
            e.path().filename().string().find("-shm") == std::string::npos)
            kept.push_back(ReadBytes(e.path()));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], stray) << "the other store's journal is kept whole";
    EXPECT_EQ(Prefs::Open(_file, &_log)->GetString("PlayingLevel"), "6")
        << "the next run reads the saved value";
    EXPECT_EQ(_alerts.size(), 1u) << "said once";
}

// A read-only look never moves anything: the other store's journal stays where it is.
TEST_F(PrefsGuardTest, AReadOnlyLookLeavesAStrayJournalInPlace) {
    MakeStore(_file, "5");
    const fs::path other = _dir / "other" / "prefs.db";
    MakeStore(other, "2");
    {
        auto holder = Prefs::Open(other);
        holder->SetString("PlayingLevel", "1");
        fs::copy_file(other.string() + "-wal", _file.string() + "-wal");
    }
    fs::remove_all(_dir / "other");
    const auto before = Folder();
    auto p = Prefs::OpenReadOnly(_file, &_log);
    EXPECT_EQ(p->GetString("PlayingLevel"), "5");
    p.reset();
    EXPECT_EQ(Folder(), before);
}

// A log left behind by a process that was killed holds the last writes: it belongs to the store
// and is replayed. An older copy of that same log put back is refused.
TEST_F(PrefsGuardTest, TheStoresOwnJournalIsReplayedAndAnOlderOneRefused) {
    const fs::path killed = _dir / "killed";
    fs::create_directories(killed);
    std::string oldWal;
    {
        auto p = Prefs::Open(_file);
        p->SetString("PlayingLevel", "3");
        oldWal = ReadBytes(_file.string() + "-wal");
        p->SetString("PlayingLevel", "4");
        // What a kill -9 leaves: the file and its log as they are now.
        fs::copy_file(_file, killed / "prefs.db");
        fs::copy_file(_file.string() + "-wal", killed / "prefs.db-wal");
        p->SetString("PlayingLevel", "9");
    }
    auto replayed = Prefs::Open(killed / "prefs.db", &_log);
    EXPECT_TRUE(replayed->IsPersistent()) << replayed->LastError();
    EXPECT_EQ(replayed->GetString("PlayingLevel"), "4");
    EXPECT_TRUE(_alerts.empty());

    std::ofstream(_file.string() + "-wal", std::ios::binary) << oldWal;
    const auto before = Folder();
    auto stale = Prefs::Open(_file, &_log);
    ExpectOneAlert(*stale, "older than the store itself");
    EXPECT_EQ(stale->GetString("PlayingLevel"), "9");
    stale.reset();
    EXPECT_EQ(Folder(), before);
}

// A file this game did not make is refused before SQLite may write to it (journal mode, version
// bytes, a created table): every byte stays, and no file is added beside it.
TEST_F(PrefsGuardTest, StoresOfAnotherShapeAreRefusedByteForByte) {
    const struct {
        const char* what;
        const char* sql;
        const char* cause;
    } cases[] = {
        {"no kind column", "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)",
         "not (key primary key, kind, value)"},
        {"a key that is not unique", "CREATE TABLE prefs (key TEXT, kind INTEGER, value)",
         "not (key primary key"},
        {"prefs as a view",
         "CREATE TABLE t (a); CREATE VIEW prefs AS SELECT a AS key, 0 AS kind, a AS value FROM t",
         "is not a preference store of this game"},
        {"a trigger",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
         "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END",
         "holds trigger \"wipe\""},
        {"another index",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
         "CREATE UNIQUE INDEX one_kind ON prefs (kind)",
         "holds index \"one_kind\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _alerts.clear();
        // One logger per case, as one per run: a logger tells the player each message once.
        engine::Logger log;
        log.SetUserErrorSink([this](std::string_view line) { _alerts.emplace_back(line); });
        Exec(_file, c.sql);
        const auto before = Folder();
        ASSERT_EQ(before.size(), 1u);
        auto p = Prefs::Open(_file, &log);
        ExpectOneAlert(*p, c.cause);
        p->SetString("PlayingLevel", "1");
        p.reset();
        EXPECT_EQ(Folder(), before);
    }
}

// An index entry that no longer matches its row (a flipped byte on disk): the table alone reads fine,
// but a write would add a second row for the key. Refused, byte for byte.
TEST_F(PrefsGuardTest, AnIndexThatDisagreesWithItsTableIsRefusedByteForByte) {
    MakeStore(_file, "5");
    std::string bytes = ReadBytes(_file);
    ASSERT_FALSE(fs::exists(_file.string() + "-wal")) << "closed stores are checkpointed";
    const size_t page =
        (static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17])) % 65536;
    ASSERT_GE(page, 512u);
    int changed = 0;
    for (size_t at = bytes.find("PlayingLevel"); at != std::string::npos;
         at = bytes.find("PlayingLevel", at + 1)) {
        const size_t start = at / page * page + (at < page ? 100 : 0);
        if (bytes[start] == 0x0A) {  // a leaf page of an index
            bytes[at + 11] = 'z';
            ++changed;
        }
    }
    ASSERT_EQ(changed, 1) << "the key's entry in the primary key's index";
    std::ofstream(_file, std::ios::binary | std::ios::trunc) << bytes;
    const auto before = Folder();
    auto p = Prefs::Open(_file, &_log);
    ExpectOneAlert(*p, "damaged");
    p->SetString("PlayingLevel", "6");
    p.reset();
    EXPECT_EQ(Folder(), before);
}

// A hand edit that keeps a number in SQLite's own number type, or under another kind, is read as that
// number; a row holding no number of its kind is still skipped.
TEST_F(PrefsGuardTest, NumbersStoredAsAnotherTypeOrKindAreRead) {
    MakeStore(_file, "5");
    Exec(_file,
         "UPDATE prefs SET value = 6 WHERE key = 'PlayingLevel';"  // a string entry holding an SQLite integer
         "INSERT INTO prefs VALUES ('asText', 1, ' 42 ');"         // an int entry holding text
         "INSERT INTO prefs VALUES ('asReal', 1, 7.0);"
         "INSERT INTO prefs VALUES ('floatText', 2, '0.5');"
         "INSERT INTO prefs VALUES ('otherKind', 9, 3);"
         "INSERT INTO prefs VALUES ('noNumber', 1, 'seven');");
    auto p = Prefs::Open(_file, &_log);
    ASSERT_TRUE(p->IsPersistent()) << p->LastError();
    EXPECT_EQ(p->GetString("PlayingLevel"), "6");
    EXPECT_EQ(p->GetInt("asText"), 42);
    EXPECT_EQ(p->GetInt("asReal"), 7);
    EXPECT_FLOAT_EQ(p->GetFloat("floatText"), 0.5f);
    EXPECT_EQ(p->GetAsText("otherKind"), "3");
    EXPECT_FALSE(p->HasKey("noNumber"));
    const auto lines = _log.CapturedMessages();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("skipped 1 unreadable entry"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("read 5 numbers stored as another type"), std::string::npos) << lines[1];
    EXPECT_TRUE(_alerts.empty());
}

// Counts the lines a logger alerts with, keeping the last.
struct Alerts {
    explicit Alerts(engine::Logger& log) {
        log.SetUserErrorSink([this](std::string_view line) {
            ++count;
            last = line;
        });
    }
    int count = 0;
    std::string last;
};

// Runs `check` in a child process that cannot write where root could (tests may run as root), and
// returns its exit status.
int AsUnprivileged(const std::function<int()>& check) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// In a folder that takes no new files SQLite cannot keep its log, so the store cannot be written; the
// progress is still read, the run plays on in memory, and that is said once.
TEST_F(PrefsGuardTest, AReadOnlyFolderStillLoadsTheProgress) {
    MakeStore(_file, "5");
    fs::permissions(_dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(_file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto before = Folder();
    const int status = AsUnprivileged([this] {
        engine::Logger log;
        Alerts alerts(log);
        auto p = Prefs::Open(_file, &log);
        if (p->GetString("PlayingLevel") != "5") return 1;
        if (p->IsPersistent() || !p->LoadedFromFile()) return 2;
        if (alerts.count != 1 || alerts.last.find("cannot be written") == std::string::npos) return 3;
        if (alerts.last.find("its values are used for this run") == std::string::npos) return 4;
        p->SetString("PlayingLevel", "6");
        if (p->GetString("PlayingLevel") != "6" || alerts.count != 1) return 5;
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Folder(), before);
}

// A write the disk refuses (here the file-size limit, as a full disk would) is said once per failing
// stretch, through the channel that reaches standard error; the value stays for this run.
TEST_F(PrefsGuardTest, AFailedWriteIsReportedOnce) {
    MakeStore(_file, "5");
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        engine::Logger log;
        Alerts alerts(log);
        auto p = Prefs::Open(_file, &log);
        rlimit limit{64 << 10, 64 << 10};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(200 << 10, 'x');
        p->SetString("big", big);
        p->SetString("big2", big);
        const bool ok = alerts.count == 1 && alerts.last.find("could not save 'big'") != std::string::npos &&
                        p->GetString("big2") == big;
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Prefs::OpenReadOnly(_file)->GetString("PlayingLevel"), "5") << "what was saved before stays";
}

TEST_F(PrefsGuardTest, AReadOnlyOpeningNeverWrites) {
    MakeStore(_file, "5");
    const auto before = Folder();
    auto p = Prefs::OpenReadOnly(_file, &_log);
    EXPECT_EQ(p->GetString("PlayingLevel"), "5");
    EXPECT_FALSE(p->IsPersistent());
    p->SetString("PlayingLevel", "0");
    p.reset();
    EXPECT_EQ(Folder(), before);
    EXPECT_TRUE(_alerts.empty());
}

}  // namespace
