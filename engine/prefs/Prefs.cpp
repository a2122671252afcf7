#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>

namespace engine {

namespace {

// Entry kinds as stored in the `kind` column; they equal the mirror's variant index. Never
// renumber: files on disk rely on them.
enum Kind : int { kString = 0, kInt = 1, kFloat = 2 };

std::string ColumnBytes(sqlite3_stmt* stmt, int col) {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, col));
    const int n = sqlite3_column_bytes(stmt, col);
    return p ? std::string(p, static_cast<size_t>(n)) : std::string();
}

}  // namespace

Prefs::Prefs(std::filesystem::path file, Logger* log) : _file(std::move(file)), _log(log) {}

Prefs::~Prefs() {
    CloseDb();
}

std::unique_ptr<Prefs> Prefs::InMemory() {
    return std::unique_ptr<Prefs>(new Prefs({}, nullptr));
}

std::unique_ptr<Prefs> Prefs::Open(const std::filesystem::path& file, Logger* log) {
    std::unique_ptr<Prefs> p(new Prefs(file, log));
    if (p->OpenFile()) {
        if (!p->Load()) p->_entries.clear();
    }
    return p;
}

bool Prefs::OpenFile() {
    std::error_code ec;
    const auto folder = _file.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            Fail("cannot be created: its folder cannot be made (" + ec.message() + ")");
            return false;
        }
    }
    if (std::filesystem::exists(_file, ec) && !std::filesystem::is_regular_file(_file, ec)) {
        Fail("cannot be opened: it is not a regular file");
        return false;
    }
    // No URI flag: the path is taken literally, whatever characters it holds.
    const int rc = sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Fail(std::string("cannot be opened (") + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc)) + ")");
        return false;
    }
    sqlite3_busy_timeout(_db, 2000);

    // A read first: a file that is not a database, or a damaged one, is refused before anything
    // (journal mode, table) could be written into it.
    sqlite3_stmt* probe = nullptr;
    int tables = 0;
    bool hasOurs = false;
    int prc =
        sqlite3_prepare_v2(_db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &probe, nullptr);
    if (prc == SQLITE_OK) {
        while ((prc = sqlite3_step(probe)) == SQLITE_ROW) {
            ++tables;
            if (ColumnBytes(probe, 0) == "prefs") hasOurs = true;
        }
    }
    sqlite3_finalize(probe);
    if (prc != SQLITE_DONE) {
        Fail(std::string("is not a readable preference store (") + sqlite3_errmsg(_db) + ")");
        return false;
    }
    if (tables > 0 && !hasOurs) {
        Fail("is not a preference store (it is a database holding other tables)");
        return false;
    }
    if (sqlite3_db_readonly(_db, "main") == 1) {
        // Keep what it holds for this run, but nothing could be saved into it.
        if (hasOurs && !Load()) {
            _entries.clear();
            return false;
        }
        Fail("cannot be written (the file is read-only)");
        return false;
    }

    // WAL with NORMAL sync: a finished write survives the process ending. Not fatal if refused.
    sqlite3_exec(_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    char* err = nullptr;
    if (sqlite3_exec(_db,
                     "CREATE TABLE IF NOT EXISTS prefs ("
                     " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                     nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        Fail("cannot be prepared (" + msg + ")");
        return false;
    }
    const bool ok =
        sqlite3_prepare_v2(_db,
                           "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
                           " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, &_upsert, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(_db, "DELETE FROM prefs WHERE key = ?1", -1, &_delete, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(_db, "DELETE FROM prefs", -1, &_deleteAll, nullptr) == SQLITE_OK;
    if (!ok) {
        Fail(std::string("cannot be prepared (") + sqlite3_errmsg(_db) + ")");
        return false;
    }
    return true;
}

bool Prefs::Load() {
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM prefs", -1, &q, nullptr);
    int skipped = 0;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(q)) == SQLITE_ROW)
            if (!LoadRow(q)) ++skipped;
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) {
        Fail(std::string("is not a readable preference store (") + sqlite3_errmsg(_db) + ")");
        return false;
    }
    if (skipped > 0 && _log) {
        // Left on disk untouched: a later write to the same key replaces it.
        _log->Warning("Preference store '" + _file.string() + "': skipped " + std::to_string(skipped) +
                      " unreadable entr" + (skipped == 1 ? "y" : "ies"));
    }
    return true;
}

bool Prefs::LoadRow(sqlite3_stmt* q) {
    if (sqlite3_column_type(q, 0) == SQLITE_NULL) return false;
    std::string key = ColumnBytes(q, 0);
    const sqlite3_int64 kind = sqlite3_column_int64(q, 1);
    const int valueType = sqlite3_column_type(q, 2);
    if (kind == kString && (valueType == SQLITE_TEXT || valueType == SQLITE_BLOB)) {
        _entries[std::move(key)] = ColumnBytes(q, 2);
        return true;
    }
    if (kind == kInt && valueType == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(q, 2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        _entries[std::move(key)] = static_cast<int>(v);
        return true;
    }
    if (kind == kFloat && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
        _entries[std::move(key)] = static_cast<float>(sqlite3_column_double(q, 2));
        return true;
    }
    if (kind == kFloat && valueType == SQLITE_NULL) {
        // SQLite keeps a NaN as NULL.
        _entries[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    return false;
}

void Prefs::CloseDb() {
    for (sqlite3_stmt** s : {&_upsert, &_delete, &_deleteAll}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

void Prefs::Fail(const std::string& cause) {
    _lastError = "Preference store '" + _file.string() + "' " + cause +
                 "; using an in-memory store for this run, nothing will be saved";
    if (_log) _log->UserError(_lastError);
    CloseDb();
}

bool Prefs::RunStep(sqlite3_stmt* stmt, const char* what) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) {
        _writeFailing = false;
        return true;
    }
    // The value stays in the mirror for this run; the failure is reported once per failing stretch.
    _lastError =
        "Preference store '" + _file.string() + "': could not " + what + " (" + sqlite3_errmsg(_db) + ")";
    if (!_writeFailing && _log) _log->UserError(_lastError);
    _writeFailing = true;
    return false;
}

void Prefs::Put(const std::string& key, Entry e) {
    ++_writeCount;
    if (_db) {
        sqlite3_bind_text64(_upsert, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        sqlite3_bind_int(_upsert, 2, static_cast<int>(e.index()));
        if (const auto* s = std::get_if<std::string>(&e))
            sqlite3_bind_text64(_upsert, 3, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        else if (const auto* i = std::get_if<int>(&e))
            sqlite3_bind_int(_upsert, 3, *i);
        else
            sqlite3_bind_double(_upsert, 3, static_cast<double>(std::get<float>(e)));
        RunStep(_upsert, ("save '" + key + "'").c_str());
    }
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
    const auto* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float Prefs::GetFloat(const std::string& key, float def) const {
    const auto it = _entries.find(key);
    if (it == _entries.end()) return def;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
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

void Prefs::DeleteKey(const std::string& key) {
    ++_writeCount;
    if (_db) {
        sqlite3_bind_text64(_delete, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        RunStep(_delete, ("delete '" + key + "'").c_str());
    }
    _entries.erase(key);
}

void Prefs::DeleteAll() {
    ++_writeCount;
    if (_db) RunStep(_deleteAll, "delete all entries");
    _entries.clear();
}

}  // namespace engine
