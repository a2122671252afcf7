#pragma once
// The key-value preference store: strings, ints and floats under string keys, kept in an SQLite
// file so every value survives the app being closed.
//
// All reads come from an in-memory mirror loaded when the store opens; every write goes to the
// file first (committed before it returns) and then to the mirror. A key holds one kind of entry
// at a time; reading it as another kind gives the caller's default.
//
// Opening never changes what it cannot use: the file, its journal and its folder are checked on
// copies first (PrefsInspector), and only a sound store of this game is opened for writing. A file
// that is not one (or whose journal belongs to another store) is left exactly as it is and the run
// keeps its values in memory only; a store that can be read but not written (a read-only file,
// folder or mount) is loaded and played in memory. Either way the reason goes once to the log's
// UserError channel and stays in LastError(). Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PrefsDb.h"

struct sqlite3_stmt;

namespace engine {

class Prefs {
public:
    // Opens or creates the store file (and its folder). Never throws.
    static std::unique_ptr<Prefs> Open(const std::filesystem::path& file, Logger* log = nullptr);
    // The values of a store file, for a run that must not change them: nothing is ever written to
    // the file (writes stay in memory). A store that would be refused is reported as by Open.
    static std::unique_ptr<Prefs> OpenReadOnly(const std::filesystem::path& file, Logger* log = nullptr);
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
    // The entry of any kind as text: a string as it is, a number in decimal (the shortest text that
    // reads back as the same float). Empty when absent, or for a float that is not finite.
    std::string GetAsText(const std::string& key) const;

    // Each setter replaces whatever entry the key held, of any kind.
    void SetString(const std::string& key, const std::string& v);
    void SetInt(const std::string& key, int v);
    void SetFloat(const std::string& key, float v);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // False for InMemory() and for a store that is not saved this run.
    bool IsPersistent() const { return _db.Handle() != nullptr; }
    // True when the values came from the file, also when this run cannot save them.
    bool LoadedFromFile() const { return _loaded; }
    // Empty while everything is fine; otherwise the last problem with the file.
    const std::string& LastError() const { return _lastError; }
    // Set and delete calls made through this object, persisted or not.
    uint64_t WriteCount() const { return _writeCount; }
    // The file this store was opened on; empty for InMemory().
    const std::filesystem::path& File() const { return _file; }

private:
    Prefs(std::filesystem::path file, Logger* log);
    // Loads what the file holds after PrefsInspector's checks; false when the store was refused.
    // With setAsideStray, a refusal that is only another store's journal leaves it in _strayJournal
    // for MoveStrayJournalAside instead of ending the store.
    bool Load(bool setAsideStray = false);
    bool MoveStrayJournalAside();
    void OpenFile();
    bool OpenForWriting(bool create, std::string& error);
    void Fail(const std::string& cause);
    void Put(const std::string& key, PrefsEntry e);
    // One write transaction: the statement and the store's write count; false after reporting.
    bool Commit(sqlite3_stmt* stmt, const std::string& what);
    void Finalize();

    std::filesystem::path _file;
    Logger* _log = nullptr;
    PrefsDb _db;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    sqlite3_stmt* _count = nullptr;
    PrefsEntries _entries;
    std::filesystem::path _strayJournal;
    std::string _lastError;
    bool _loaded = false;
    bool _missing = false;
    bool _writeFailing = false;
    uint64_t _writeCount = 0;
};

}  // namespace engine
