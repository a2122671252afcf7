/*
 * Keeps preferences in a map in memory and, when the store can be written, in an SQLite file
 * behind it. Opening goes through Load, which fills the map from the inspector's snapshot, then
 * OpenForWriting, which prepares the statements that later writes reuse. Reads use the map alone;
 * a write runs its statement through Commit and then changes the map. Null statements mean memory
 * only: that is the state before opening, and Fail returns to it through Finalize while the map
 * keeps its values.
 */
#include "engine/prefs/Prefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <system_error>

#include "engine/core/CharConv.h"
#include "engine/prefs/PrefsInspector.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Why a path cannot be written, or empty when it can.
std::string WriteBlocker(const fs::path& p, const char* what) {
    // access leaves its reason in errno, which has to be read before another call can change it.
    if (::access(p.c_str(), W_OK) == 0) return {};
    if (errno == EROFS) return std::string(what) + " is on a read-only file system";
    return std::string(what) + " is read-only";
}

// Four random 32-bit numbers as 8 hex digits each, 32 characters in all. Each snprintf may write 9
// bytes, the last a terminator that the next round overwrites; the round at offset 24 puts the
// final one in buf[32].
std::string NewStoreId() {
    std::random_device rd;
    char buf[33];
    for (int i = 0; i < 4; ++i) std::snprintf(buf + i * 8, 9, "%08x", static_cast<unsigned>(rd()));
    return buf;
}

std::string Plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

Prefs::Prefs(fs::path file, Logger* log) : _file(std::move(file)), _log(log) {}

Prefs::~Prefs() {
    Finalize();
}

// Neither Load nor OpenFile runs, so the statements stay null and writes reach only the map.
std::unique_ptr<Prefs> Prefs::InMemory() {
    return std::unique_ptr<Prefs>(new Prefs({}, nullptr));
}

std::unique_ptr<Prefs> Prefs::Open(const fs::path& file, Logger* log) {
    std::unique_ptr<Prefs> p(new Prefs(file, log));
    p->OpenFile();
    return p;
}

// Stops after Load: without OpenForWriting there is no statement to write with. Passing false
// makes a stray journal an ordinary failure, so the file is not moved.
std::unique_ptr<Prefs> Prefs::OpenReadOnly(const fs::path& file, Logger* log) {
    std::unique_ptr<Prefs> p(new Prefs(file, log));
    p->Load(false);
    return p;
}

bool Prefs::Load(bool setAsideStray) {
    PrefsSnapshot snap = PrefsInspector::Inspect(_file);
    _entries = std::move(snap.entries);
    // An empty but usable store counts as loaded, and so does a refused one that still gave
    // entries. Fail words its message by this flag, so it is set before Fail can run below.
    _loaded = !_entries.empty() || snap.verdict == PrefsSnapshot::Verdict::Usable;
    if (_log && snap.skipped > 0) {
        // Left on disk untouched: a later write to the same key replaces it.
        _log->Warning("Preference store '" + _file.string() + "': skipped " +
                      Plural(snap.skipped, "unreadable entry", "unreadable entries"));
    }
    if (_log && snap.converted > 0) {
        _log->Warning("Preference store '" + _file.string() + "': read " +
                      Plural(snap.converted, "number", "numbers") +
                      " stored as another type; each is saved in the usual form when it is next written");
    }
    if (snap.verdict == PrefsSnapshot::Verdict::Refused) {
        // A stray journal is set aside by a caller that writes; a read-only look changes nothing.
        if (setAsideStray && !snap.strayJournal.empty())
            _strayJournal = snap.strayJournal;
        else
            Fail(snap.reason);
        return false;
    }
    _missing = snap.verdict == PrefsSnapshot::Verdict::Missing;
    return true;
}

// When Load fails without naming a stray journal, Fail has already reported it and there is
// nothing left to do. After a journal is moved the store is loaded afresh, this time without the
// stray option, so a second refusal ends in Fail instead of another move.
void Prefs::OpenFile() {
    if (!Load(true)) {
        if (_strayJournal.empty() || !MoveStrayJournalAside()) return;
        if (!Load()) return;
    }
    const bool create = _missing;
    const fs::path folder = _file.has_parent_path() ? _file.parent_path() : fs::path(".");
    std::error_code ec;
    if (create) {
        fs::create_directories(folder, ec);
        if (ec) {
            Fail("cannot be created: its folder cannot be made (" + ec.message() + ")");
            return;
        }
    }
    // SQLite writes its journal beside the file, so the folder must take new files too.
    std::string blocker = create ? std::string() : WriteBlocker(_file, "the file");
    // For a new store only the folder is checked, as there is no file yet; for an existing one the
    // file's own problem is reported first.
    if (blocker.empty()) blocker = WriteBlocker(folder, "its folder");
    if (!blocker.empty()) {
        Fail((create ? "cannot be created: " : "cannot be written: ") + blocker);
        return;
    }
    std::string error;
    if (!OpenForWriting(create, error)) Fail(error);
}

bool Prefs::OpenForWriting(bool create, std::string& error) {
    // The create flag is passed only when the inspector found no file, so a file that vanished
    // since then is an error and not silently replaced by an empty store.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (!_db.Open(_file, flags, error)) {
        error = "cannot be opened (" + error + ")";
        return false;
    }
    // SQLite may answer a read-write request with a read-only connection when the system protects
    // the file, so a successful open is not proof enough.
    if (sqlite3_db_readonly(_db.Handle(), "main") == 1) {
        error = "cannot be written (the file is read-only)";
        return false;
    }
    // WAL with NORMAL sync: a finished write survives the process ending; a short log stays cheap to
    // check at the next start. Not fatal if refused.
    std::string ignored;
    _db.Exec(
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=1048576;"
        " PRAGMA wal_autocheckpoint=128;",
        ignored);
    // BEGIN IMMEDIATE takes the write lock before the checks, so two processes starting together
    // cannot both insert an id. An existing store keeps its tables, id and write count. The new id
    // is hex digits only and can stand between the quotes as it is.
    const std::string schema =
        "BEGIN IMMEDIATE;"
        " CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
        " CREATE TABLE IF NOT EXISTS store (id TEXT NOT NULL, writes INTEGER NOT NULL);"
        " INSERT INTO store (id, writes) SELECT '" +
        NewStoreId() +
        "', 0 WHERE NOT EXISTS (SELECT 1 FROM store);"
        " COMMIT;";
    if (!_db.Exec(schema.c_str(), error)) {
        // A statement that fails midway leaves the transaction open. The rollback's own result
        // goes to `ignored` so that `error` keeps the first cause.
        _db.Exec("ROLLBACK", ignored);
        error = "cannot be prepared (" + error + ")";
        return false;
    }
    sqlite3* db = _db.Handle();
    // Stops at the first statement that fails; those already prepared are released when OpenFile
    // calls Fail.
    const bool ok =
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
                           " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, &_upsert, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &_delete, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &_deleteAll, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "UPDATE store SET writes = writes + 1", -1, &_count, nullptr) == SQLITE_OK;
    if (!ok) {
        error = "cannot be prepared (" + _db.Message() + ")";
        return false;
    }
    return true;
}

// The statements belong to the connection and are finalized before it is closed. Setting them to
// null is what makes later writes memory-only, and lets the destructor come through here again
// after Fail.
void Prefs::Finalize() {
    // A store that never opened its file has nothing to finalize (and need not load SQLite to say so).
    for (sqlite3_stmt** s : {&_upsert, &_delete, &_deleteAll, &_count}) {
        if (*s) sqlite3_finalize(*s);
        *s = nullptr;
    }
    _db.Close();
}

// Another store's journal would stop every later run from saving: it is kept under a new name (it may be
// somebody's progress) and the store's own file is used again.
bool Prefs::MoveStrayJournalAside() {
    const fs::path journal = _strayJournal;
    _strayJournal.clear();
    const std::string stamp = std::to_string(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    fs::path kept;
    std::error_code ec;
    // Looks for a free name: ".stray-1000" first, then ".stray-1000-1", ".stray-1000-2" and so on
    // for journals moved within the same second. symlink_status also sees a link whose target is
    // gone, which exists alone would take for a free name.
    for (int n = 0; n < 100; ++n) {
        kept = journal.string() + ".stray-" + stamp + (n ? "-" + std::to_string(n) : std::string());
        if (!fs::exists(fs::symlink_status(kept, ec))) break;
    }
    fs::rename(journal, kept, ec);
    if (ec) {
        Fail("has a journal " + journal.filename().string() +
             " that belongs to another store, and it cannot be moved aside (" + ec.message() + ")");
        return false;
    }
    // The index of a write-ahead log goes with it; SQLite makes a new one.
    const fs::path shm = _file.string() + "-shm";
    // Only a "-wal" journal has this index. The result in `ec` is not looked at, so an index that
    // stays behind does not stop the store from opening.
    if (journal.string() == _file.string() + "-wal" && fs::exists(shm, ec))
        fs::rename(shm, kept.string() + "-shm", ec);
    if (_log)
        _log->UserError("Preference store '" + _file.string() + "' had a journal " +
                        journal.filename().string() + " of another store; it is kept as " +
                        kept.filename().string() + " and the progress is saved again");
    return true;
}

// Ends saving for this object but leaves _entries alone, so getters and setters go on working.
// `cause` continues the sentence after the file name, as in "cannot be written: its folder is
// read-only".
void Prefs::Fail(const std::string& cause) {
    _lastError = "Preference store '" + _file.string() + "' " + cause +
                 (_loaded ? "; its values are used for this run, but nothing will be saved"
                          : "; using an in-memory store for this run, nothing will be saved");
    if (_log) _log->UserError(_lastError);
    Finalize();
}

// The caller binds the statement's parameters first. The change and the increment of the write
// count are committed together or not at all, and the statement is left reset and unbound for its
// next use whatever the outcome.
bool Prefs::Commit(sqlite3_stmt* stmt, const std::string& what) {
    std::string error;
    bool ok = _db.Exec("BEGIN IMMEDIATE", error);
    if (ok) {
        const int rc = sqlite3_step(stmt);
        ok = rc == SQLITE_DONE && sqlite3_step(_count) == SQLITE_DONE;
        // Read before the reset and the rollback, which can replace the connection's last message.
        if (!ok) error = _db.Message();
        sqlite3_reset(_count);
        ok = ok && _db.Exec("COMMIT", error);
        if (!ok) {
            std::string ignored;
            _db.Exec("ROLLBACK", ignored);
        }
    }
    sqlite3_reset(stmt);
    // A reset keeps the bound values, so they are cleared separately; this also frees the copies
    // SQLite made of the texts.
    sqlite3_clear_bindings(stmt);
    if (ok) {
        // Ends the failing stretch: two failed writes, a good one and another failed one give two
        // log entries, not three.
        _writeFailing = false;
        return true;
    }
    // The value stays in the mirror for this run; the failure is reported once per failing stretch.
    _lastError = "Preference store '" + _file.string() + "': could not " + what + " (" + error + ")";
    if (!_writeFailing && _log) _log->UserError(_lastError);
    _writeFailing = true;
    return false;
}

// A failed Commit is not passed on: the new value is used for the rest of the run either way.
void Prefs::Put(const std::string& key, PrefsEntry e) {
    ++_writeCount;
    if (_upsert) {
        sqlite3_bind_text64(_upsert, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        // The stored kind is the index of the variant's alternative, so reordering the types in
        // PrefsEntry would change the meaning of rows already on disk.
        sqlite3_bind_int(_upsert, 2, static_cast<int>(e.index()));
        if (const auto* s = std::get_if<std::string>(&e))
            sqlite3_bind_text64(_upsert, 3, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        else if (const auto* i = std::get_if<int>(&e))
            sqlite3_bind_int(_upsert, 3, *i);
        else
            sqlite3_bind_double(_upsert, 3, static_cast<double>(std::get<float>(e)));
        Commit(_upsert, "save '" + key + "'");
    }
    // Last, because the bindings above read `e`, which is moved from here. insert_or_assign also
    // replaces an entry of another kind.
    _entries.insert_or_assign(key, std::move(e));
}

bool Prefs::HasKey(const std::string& key) const {
    return _entries.find(key) != _entries.end();
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
    const auto it = _entries.find(key);
    if (it == _entries.end()) return def;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

int Prefs::GetInt(const std::string& key, int def) const {
    const auto it = _entries.find(key);
    if (it == _entries.end()) return def;
    // Null when the entry is of another kind; nothing is converted, so a key set with SetFloat to
    // 3 still gives `def` here.
    const auto* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float Prefs::GetFloat(const std::string& key, float def) const {
    const auto it = _entries.find(key);
    if (it == _entries.end()) return def;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string Prefs::GetAsText(const std::string& key) const {
    const auto it = _entries.find(key);
    if (it == _entries.end()) return {};
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    if (const auto* i = std::get_if<int>(&it->second)) return std::to_string(*i);
    const float f = std::get<float>(it->second);
    // to_chars would write "inf" or "nan" for these.
    if (!std::isfinite(f)) return {};
    char buf[32];
    // Without a precision this gives the shortest form, so 0.1f becomes "0.1". No terminator is
    // written, hence the length taken from r.ptr; 32 characters are more than a float needs.
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

void Prefs::SetString(const std::string& key, const std::string& v) {
    Put(key, v);
}
void Prefs::SetInt(const std::string& key, int v) {
    Put(key, v);
}
void Prefs::SetFloat(const std::string& key, float v) {
    Put(key, v);
}

// Deleting an absent key is no error: the statement matches no row and still succeeds, so the
// file's write count goes up as well.
void Prefs::DeleteKey(const std::string& key) {
    ++_writeCount;
    if (_delete) {
        sqlite3_bind_text64(_delete, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        Commit(_delete, "delete '" + key + "'");
    }
    _entries.erase(key);
}

void Prefs::DeleteAll() {
    ++_writeCount;
    // Empties only the prefs table; the store table keeps its id, and its count goes up by one
    // however many entries there were.
    if (_deleteAll) Commit(_deleteAll, "delete all entries");
    _entries.clear();
}

}  // namespace engine
