#pragma once
// The key-value preference store: strings, ints and floats under string keys, kept in an SQLite
// file so every value survives the app being closed.
//
// All reads come from an in-memory mirror loaded when the store opens; every write goes to the
// file first (committed before it returns) and then to the mirror. A key holds one kind of entry
// at a time; reading it as another kind gives the caller's default. A file that cannot be opened
// or is not a preference store is never written: the store then keeps this run's values in memory
// only and says why in LastError(). Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/log/Log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Prefs {
public:
    // Opens or creates the store file (and its folder). Never throws; on failure the store works
    // in memory, LastError() names the file and the cause, and the same line goes to `log` as an error.
    static std::unique_ptr<Prefs> Open(const std::filesystem::path& file, Logger* log = nullptr);
    // A store that persists nothing (tests, headless runs).
    static std::unique_ptr<Prefs> InMemory();

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    bool HasKey(const std::string& key) const;
    // Each getter returns `def` when the key is absent or holds another kind of entry.
    std::string GetString(const std::string& key, const std::string& def = "") const;
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;

    // Each setter replaces whatever entry the key held, of any kind.
    void SetString(const std::string& key, const std::string& v);
    void SetInt(const std::string& key, int v);
    void SetFloat(const std::string& key, float v);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // False for InMemory() and for a store that fell back to memory.
    bool IsPersistent() const { return _db != nullptr; }
    // Empty while everything is fine; otherwise the last problem with the file.
    const std::string& LastError() const { return _lastError; }
    // Set and delete calls made through this object, persisted or not.
    uint64_t WriteCount() const { return _writeCount; }
    // The file this store was opened on; empty for InMemory().
    const std::filesystem::path& File() const { return _file; }

private:
    using Entry = std::variant<std::string, int, float>;

    Prefs(std::filesystem::path file, Logger* log);
    bool OpenFile();
    bool Load();
    bool LoadRow(sqlite3_stmt* q);  // false for a row this store cannot read
    void CloseDb();
    void Fail(const std::string& cause);
    void Put(const std::string& key, Entry e);
    bool RunStep(sqlite3_stmt* stmt, const char* what);

    std::filesystem::path _file;
    Logger* _log = nullptr;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    std::unordered_map<std::string, Entry> _entries;
    std::string _lastError;
    bool _writeFailing = false;
    uint64_t _writeCount = 0;
};

}  // namespace engine
