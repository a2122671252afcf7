#pragma once
// Looks at a preference store file without changing anything: not the file, not its journal, not its
// folder. SQLite itself would replay a journal or set up its own files the moment it opened the store
// for writing, so every check runs on copies: the file alone from memory, and the file with its
// journal in a private temporary folder. Only a store that passes is later opened for writing.
#include <filesystem>
#include <string>

#include "engine/prefs/PrefsDb.h"

namespace engine {

struct PrefsSnapshot {
    enum class Verdict {
        Missing,  // nothing there yet (or an empty file): a new store may be made
        Usable,   // a sound store of this game; entries holds what it holds
        Refused,  // not to be used; entries may still hold the file's own values (its journal was refused)
    };
    Verdict verdict = Verdict::Missing;
    std::string reason;  // why it was refused: "<what is wrong>", to follow the file's name
    PrefsEntries entries;
    int skipped = 0;    // rows without a readable value
    int converted = 0;  // numbers read from another SQLite type or kind
    // Set when the refusal is only a journal that belongs to another store: the file itself is sound.
    std::filesystem::path strayJournal;
};

class PrefsInspector {
public:
    // A store file larger than this is not a preference store.
    static constexpr size_t kMaxStoreBytes = 16u << 20;

    static PrefsSnapshot Inspect(const std::filesystem::path& file);
};

}  // namespace engine
