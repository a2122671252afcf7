/*
 * Wraps one SQLite connection and decides whether a database has the shape of a preference store
 * before its rows are turned into typed entries. A caller opens a file or a memory image, runs
 * CheckStore, and goes on to ReadEntries and ReadIdentity when that succeeds, since those queries
 * assume the checked columns. All queries that return rows go through ForEachRow, which owns the
 * statement. ReadValue then maps each SQLite value to string, int or float and reports whether it
 * had to convert it.
 */
#include "engine/prefs/PrefsDb.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/core/CharConv.h"
#include "engine/log/MessageText.h"

namespace engine {

namespace {

std::string ColumnBytes(sqlite3_stmt* stmt, int col) {
    // The blob pointer is fetched before the byte count, the order SQLite advises. It is null for
    // NULL and for a zero-length blob, and both become an empty string; embedded zero bytes
    // survive because the length is explicit.
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, col));
    const int n = sqlite3_column_bytes(stmt, col);
    return p ? std::string(p, static_cast<size_t>(n)) : std::string();
}

// Runs one query and hands each row to fn; false with SQLite's message.
template <class Fn>
bool ForEachRow(sqlite3* db, const char* sql, std::string& error, Fn fn) {
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &q, nullptr);
    // When the prepare fails the loop is skipped and rc keeps that error, so SQLITE_DONE below
    // means that every row was delivered. Rows handed to fn before a failing step are not taken
    // back.
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(q)) == SQLITE_ROW) fn(q);
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<int64_t> WholeNumber(std::string_view text) {
    text = Trim(text);
    int64_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be consumed, so "12abc" fails here and in the second attempt too.
    if (!text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size()) return v;
    double d = 0;
    const auto rd = std::from_chars(text.data(), text.data() + text.size(), d);
    // Second attempt for whole numbers written as reals: "3.0" gives 3 and "1e3" gives 1000, while
    // "3.5" is rejected. The 9.0e15 limit stays below 2^53, where a double still holds every
    // integer exactly.
    if (text.empty() || rd.ec != std::errc() || rd.ptr != text.data() + text.size() || !std::isfinite(d) ||
        d != std::trunc(d) || std::fabs(d) > 9.0e15)
        return std::nullopt;
    return static_cast<int64_t>(d);
}

std::optional<double> RealNumber(std::string_view text) {
    text = Trim(text);
    double d = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), d);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<int> FitInt(int64_t v) {
    // The range is tested before narrowing: 2147483648 yields nothing instead of wrapping to a
    // negative int.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

std::string NumberText(double d) {
    char buf[64];
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // double: 0.1 gives "0.1" and 3.0 gives "3".
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

enum class Read { Exact, Converted, Unreadable };

// A row's value as the entry the game would have written for its kind, when it holds one.
Read ReadValue(sqlite3_stmt* q, PrefsEntry& out) {
    // Columns are taken by position, so the query must select key, kind, value in that order. A
    // NULL kind reads as 0, which is kPrefsString.
    const sqlite3_int64 kind = sqlite3_column_int64(q, 1);
    // The type is read once, before ColumnBytes can make SQLite convert the value, because the
    // reported type is undefined after a conversion.
    const int type = sqlite3_column_type(q, 2);
    const bool text = type == SQLITE_TEXT || type == SQLITE_BLOB;
    if (kind == kPrefsString) {
        if (text) return out = ColumnBytes(q, 2), Read::Exact;
        if (type == SQLITE_INTEGER) return out = std::to_string(sqlite3_column_int64(q, 2)), Read::Converted;
        if (type == SQLITE_FLOAT && std::isfinite(sqlite3_column_double(q, 2)))
            return out = NumberText(sqlite3_column_double(q, 2)), Read::Converted;
        return Read::Unreadable;
    }
    if (kind == kPrefsInt) {
        std::optional<int64_t> whole;
        if (type == SQLITE_INTEGER) {
            if (auto v = FitInt(sqlite3_column_int64(q, 2))) return out = *v, Read::Exact;
            return Read::Unreadable;
        }
        // Going through text reuses WholeNumber's checks: 3.0 becomes "3" and then 3, while 3.5
        // and infinity leave whole empty and the row unreadable.
        if (type == SQLITE_FLOAT) whole = WholeNumber(NumberText(sqlite3_column_double(q, 2)));
        if (text) whole = WholeNumber(ColumnBytes(q, 2));
        if (auto v = whole ? FitInt(*whole) : std::nullopt) return out = *v, Read::Converted;
        return Read::Unreadable;
    }
    if (kind == kPrefsFloat) {
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
            return out = static_cast<float>(sqlite3_column_double(q, 2)), Read::Exact;
        // SQLite keeps a NaN as NULL.
        if (type == SQLITE_NULL) return out = std::numeric_limits<float>::quiet_NaN(), Read::Exact;
        // Only TEXT and BLOB get this far; the other SQLite types have returned above.
        if (auto d = RealNumber(ColumnBytes(q, 2))) return out = static_cast<float>(*d), Read::Converted;
        return Read::Unreadable;
    }
    // A kind this game never writes: kept when the value is a number.
    if (type == SQLITE_INTEGER) {
        if (auto v = FitInt(sqlite3_column_int64(q, 2))) return out = *v, Read::Converted;
        return Read::Unreadable;
    }
    if (type == SQLITE_FLOAT) return out = static_cast<float>(sqlite3_column_double(q, 2)), Read::Converted;
    // Numeric text stays a string, only trimmed: " 12 " is kept as "12".
    if (text && RealNumber(ColumnBytes(q, 2)))
        return out = std::string(Trim(ColumnBytes(q, 2))), Read::Converted;
    return Read::Unreadable;
}

struct Column {
    std::string name;
    int pk = 0;
};

std::vector<Column> Columns(sqlite3* db, const char* table, std::string& error) {
    std::vector<Column> cols;
    const std::string sql = std::string("PRAGMA table_info(") + table + ")";
    ForEachRow(db, sql.c_str(), error, [&](sqlite3_stmt* q) {
        cols.push_back({ColumnBytes(q, 1), sqlite3_column_int(q, 5)});
    });
    return cols;
}

}  // namespace

PrefsDb::~PrefsDb() {
    Close();
}

void PrefsDb::Close() {
    if (_db) sqlite3_close_v2(_db);
    // Clearing the pointer makes a repeated Close harmless; Open and the destructor both call it
    // without checking.
    _db = nullptr;
}

std::string PrefsDb::Message() const {
    return _db ? sqlite3_errmsg(_db) : "no database";
}

bool PrefsDb::Open(const std::filesystem::path& file, int flags, std::string& error) {
    Close();
    const int rc = sqlite3_open_v2(file.c_str(), &_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still leaves a handle that holds the message, so it is read before
        // Close releases it.
        error = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        Close();
        return false;
    }
    sqlite3_busy_timeout(_db, 2000);
    return true;
}

bool PrefsDb::OpenImage(std::string& bytes, std::string& error) {
    if (!Open(":memory:", SQLITE_OPEN_READWRITE, error)) return false;
    // SQLite reads the caller's buffer in place and does not free it, so bytes must be neither
    // resized nor destroyed until this connection is closed.
    const int rc = sqlite3_deserialize(_db, "main", reinterpret_cast<unsigned char*>(bytes.data()),
                                       static_cast<sqlite3_int64>(bytes.size()),
                                       static_cast<sqlite3_int64>(bytes.size()), SQLITE_DESERIALIZE_READONLY);
    if (rc != SQLITE_OK) {
        error = sqlite3_errstr(rc);
        Close();
        return false;
    }
    return true;
}

bool PrefsDb::Exec(const char* sql, std::string& error) const {
    char* err = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    // The message is allocated by SQLite and must go back through sqlite3_free, which accepts
    // null. Statements before the failing one have already run and are not undone here.
    error = err ? err : sqlite3_errmsg(_db);
    sqlite3_free(err);
    return false;
}

bool PrefsDb::CheckStore(bool& empty, std::string& error) const {
    std::string why;
    std::vector<std::string> health;
    if (!ForEachRow(_db, "PRAGMA integrity_check", why,
                    [&](sqlite3_stmt* q) { health.push_back(ColumnBytes(q, 0)); })) {
        error = "is not a readable preference store (" + why + ")";
        return false;
    }
    // A sound database answers with exactly one row, "ok"; a damaged one lists its problems
    // instead.
    if (health.size() != 1 || health[0] != "ok") {
        error = "is not a readable preference store (damaged: " +
                MessageText::Escape(health.empty() ? "no answer" : health[0]) + ")";
        return false;
    }
    struct Object {
        std::string type, name;
    };
    std::vector<Object> objects;
    if (!ForEachRow(_db, "SELECT type, name FROM sqlite_master", why, [&](sqlite3_stmt* q) {
            objects.push_back({ColumnBytes(q, 0), ColumnBytes(q, 1)});
        })) {
        error = "is not a readable preference store (" + why + ")";
        return false;
    }
    // Set only once the file has proved readable; after an earlier failure the caller's value is
    // unchanged.
    empty = objects.empty();
    if (empty) return true;
    bool hasPrefs = false, hasStore = false;
    // Besides the two tables, only the index SQLite itself creates for the text primary key is
    // accepted. Any other table, index, view or trigger refuses the store.
    for (const auto& o : objects) {
        if (o.type == "table" && o.name == "prefs")
            hasPrefs = true;
        else if (o.type == "table" && o.name == "store")
            hasStore = true;
        else if (!(o.type == "index" && o.name == "sqlite_autoindex_prefs_1")) {
            // Only the wording depends on this: prefs beside a table foo reports that table by
            // name, while foo alone is called a database holding other tables.
            const bool ours = std::any_of(objects.begin(), objects.end(),
                                          [](const Object& x) { return x.name == "prefs"; });
            error = ours ? "is not a preference store of this game (it holds " + o.type + " " +
                               MessageText::Quote(o.name) + ")"
                         : "is not a preference store (it is a database holding other tables)";
            return false;
        }
    }
    if (!hasPrefs) {
        error = "is not a preference store (it is a database holding other tables)";
        return false;
    }
    const std::vector<Column> prefs = Columns(_db, "prefs", why);
    const bool prefsOk = prefs.size() == 3 && prefs[0].name == "key" && prefs[0].pk == 1 &&
                         prefs[1].name == "kind" && prefs[1].pk == 0 && prefs[2].name == "value" &&
                         prefs[2].pk == 0;
    if (!prefsOk) {
        error =
            "is not a preference store of this game (its prefs table is not (key primary key, kind, value))";
        return false;
    }
    // The store table may be absent; ReadIdentity then returns nothing.
    if (hasStore) {
        const std::vector<Column> store = Columns(_db, "store", why);
        if (store.size() != 2 || store[0].name != "id" || store[1].name != "writes") {
            error = "is not a preference store of this game (its store table is not (id, writes))";
            return false;
        }
    }
    return true;
}

bool PrefsDb::ReadEntries(PrefsEntries& out, int& skipped, int& converted, std::string& error) const {
    // The counters restart, but out is not cleared: entries already in it stay unless a row has
    // the same key.
    skipped = converted = 0;
    std::string why;
    const bool ok = ForEachRow(_db, "SELECT key, kind, value FROM prefs", why, [&](sqlite3_stmt* q) {
        PrefsEntry e;
        // A NULL key is caught first, since ColumnBytes would turn it into an empty key.
        const Read r = sqlite3_column_type(q, 0) == SQLITE_NULL ? Read::Unreadable : ReadValue(q, e);
        if (r == Read::Unreadable) {
            ++skipped;
            return;
        }
        if (r == Read::Converted) ++converted;
        // SQLite treats a TEXT key and a BLOB key with equal bytes as different, but here they
        // meet in one entry and the later row wins.
        out.insert_or_assign(ColumnBytes(q, 0), std::move(e));
    });
    if (!ok) error = "is not a readable preference store (" + why + ")";
    return ok;
}

std::optional<PrefsIdentity> PrefsDb::ReadIdentity() const {
    std::optional<PrefsIdentity> id;
    std::string why;
    // A missing table makes the prepare fail; the error is dropped and the identity stays empty.
    ForEachRow(_db, "SELECT id, writes FROM store", why, [&](sqlite3_stmt* q) {
        // The first row delivered counts, and further ones are ignored.
        if (!id) id = PrefsIdentity{ColumnBytes(q, 0), sqlite3_column_int64(q, 1)};
    });
    return id;
}

}  // namespace engine
