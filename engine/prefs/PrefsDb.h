#pragma once
// One SQLite connection to a preference store, and the reading and checking that both the store and
// its read-only inspection need. The schema this game writes:
//   prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)   one row per entry
//   store (id TEXT NOT NULL, writes INTEGER NOT NULL)                     one row: who this store is,
//                                                                          and how many writes it has seen
// Every write transaction also counts in `store`, so every committed transaction of a journal carries
// the store's id: a journal that was written for another store can be told apart.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;

namespace engine {

using PrefsEntry = std::variant<std::string, int, float>;
using PrefsEntries = std::unordered_map<std::string, PrefsEntry>;

// Entry kinds as stored in the `kind` column; they equal the entry's variant index. Never renumber:
// files on disk rely on them.
enum PrefsKind : int { kPrefsString = 0, kPrefsInt = 1, kPrefsFloat = 2 };

struct PrefsIdentity {
    std::string id;
    int64_t writes = 0;
};

class PrefsDb {
public:
    PrefsDb() = default;
    ~PrefsDb();
    PrefsDb(const PrefsDb&) = delete;
    PrefsDb& operator=(const PrefsDb&) = delete;

    // Opens a file (the path is taken literally, whatever characters it holds). False with the cause.
    bool Open(const std::filesystem::path& file, int flags, std::string& error);
    // Serves `bytes` (an SQLite file image, kept alive by the caller) read-only from memory.
    bool OpenImage(std::string& bytes, std::string& error);
    void Close();
    sqlite3* Handle() const { return _db; }

    // Empty when the file holds nothing yet; otherwise checks that it is sound (quick_check) and holds
    // exactly this game's objects. False with the reason.
    bool CheckStore(bool& empty, std::string& error) const;
    // Every readable row. A number stored under another SQLite type or kind than the one the game
    // writes is read (counted in `converted`); a row that holds no readable value is counted in `skipped`.
    bool ReadEntries(PrefsEntries& out, int& skipped, int& converted, std::string& error) const;
    // The `store` row, when the table exists and holds one.
    std::optional<PrefsIdentity> ReadIdentity() const;

    // Runs statements; false with SQLite's message.
    bool Exec(const char* sql, std::string& error) const;
    std::string Message() const;

private:
    sqlite3* _db = nullptr;
};

}  // namespace engine
