#include "engine/prefs/PrefsInspector.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/io/FileBytes.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: the first 16 bytes of every file

// The view of one copy: checked, and read when sound.
struct View {
    bool ok = false;
    bool empty = false;
    std::string reason;
    PrefsEntries entries;
    int skipped = 0, converted = 0;
    std::optional<PrefsIdentity> identity;
};

View Look(PrefsDb& db) {
    View v;
    if (!db.CheckStore(v.empty, v.reason)) return v;
    if (!v.empty && !db.ReadEntries(v.entries, v.skipped, v.converted, v.reason)) return v;
    v.identity = db.ReadIdentity();
    v.ok = true;
    return v;
}

// A journal SQLite would replay or roll back: a write-ahead log or a rollback journal with content.
bool HasContent(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec) && fs::file_size(p, ec) > 0 && !ec;
}

// A private folder under the system's temporary folder, removed with this object.
class TempFolder {
public:
    TempFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "pinfall-store-XXXXXX").string();
        if (ec) return;
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!_path.empty()) fs::remove_all(_path, ec);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

bool Copy(const fs::path& from, const fs::path& to, std::string& error) {
    std::string bytes;
    if (!FileBytes::Read(from, PrefsInspector::kMaxStoreBytes * 2, bytes, error)) return false;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) error = "cannot copy it for checking";
    return static_cast<bool>(out);
}

}  // namespace

PrefsSnapshot PrefsInspector::Inspect(const fs::path& file) {
    PrefsSnapshot s;
    s.verdict = PrefsSnapshot::Verdict::Refused;
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (!fs::exists(status)) {
        s.verdict = PrefsSnapshot::Verdict::Missing;
        return s;
    }
    if (!fs::is_regular_file(status)) {
        s.reason = "cannot be opened: it is not a regular file";
        return s;
    }
    std::string image;
    std::string why;
    if (!FileBytes::Read(file, kMaxStoreBytes, image, why)) {
        s.reason = why.rfind("larger", 0) == 0 ? "is too large to be a preference store"
                                               : "cannot be read (" + why + ")";
        return s;
    }
    const fs::path wal = file.string() + "-wal";
    const fs::path journal = file.string() + "-journal";
    const bool hasWal = HasContent(wal), hasJournal = HasContent(journal);
    if (image.empty() && !hasWal && !hasJournal) {
        s.verdict = PrefsSnapshot::Verdict::Missing;
        return s;
    }
    if (!image.empty() && (image.size() < 100 || std::memcmp(image.data(), kMagic, sizeof kMagic) != 0)) {
        s.reason = "is not a readable preference store (it is not an SQLite database)";
        return s;
    }

    // The file alone, as the last checkpoint left it. From memory SQLite cannot use a write-ahead
    // log, so the copy is marked as a plain (rollback-journal) database first.
    View alone;
    if (!image.empty()) {
        if (image[18] == 2) image[18] = 1;
        if (image[19] == 2) image[19] = 1;
        PrefsDb db;
        if (db.OpenImage(image, why))
            alone = Look(db);
        else
            alone.reason = "is not a readable preference store (" + why + ")";
    } else {
        alone.ok = alone.empty = true;
    }
    if (!hasWal && !hasJournal) {
        if (!alone.ok) {
            s.reason = alone.reason;
            return s;
        }
        s.verdict = alone.empty ? PrefsSnapshot::Verdict::Missing : PrefsSnapshot::Verdict::Usable;
        s.entries = std::move(alone.entries);
        s.skipped = alone.skipped;
        s.converted = alone.converted;
        return s;
    }

    // The file with its journal, replayed (or rolled back) on a private copy.
    const std::string journalName = (hasWal ? wal : journal).filename().string();
    View withJournal;
    TempFolder temp;
    if (temp.Path().empty()) {
        withJournal.reason = "cannot be checked: its journal " + journalName + " needs a temporary folder";
    } else {
        const fs::path copy = temp.Path() / "prefs.db";
        bool copied = Copy(file, copy, why);
        if (copied && hasWal) copied = Copy(wal, copy.string() + "-wal", why);
        if (copied && hasJournal) copied = Copy(journal, copy.string() + "-journal", why);
        PrefsDb db;
        if (!copied)
            withJournal.reason = "cannot be checked (" + why + ")";
        else if (db.Open(copy, SQLITE_OPEN_READWRITE, why))
            withJournal = Look(db);
        else
            withJournal.reason = "is not a readable preference store (" + why + ")";
    }

    // Every transaction this game commits counts in the store row, so a journal of this store carries
    // its id, and never fewer writes than the file already holds.
    const bool sameStore = !alone.ok || !alone.identity ||
                           (withJournal.identity && withJournal.identity->id == alone.identity->id &&
                            (hasJournal || withJournal.identity->writes >= alone.identity->writes));
    if (withJournal.ok && sameStore) {
        s.verdict = withJournal.empty ? PrefsSnapshot::Verdict::Missing : PrefsSnapshot::Verdict::Usable;
        s.entries = std::move(withJournal.entries);
        s.skipped = withJournal.skipped;
        s.converted = withJournal.converted;
        return s;
    }
    if (!alone.ok) {
        s.reason = withJournal.reason;
        return s;
    }
    if (!withJournal.ok)
        s.reason = "has a journal " + journalName + " that does not fit it (" + withJournal.reason + ")";
    else if (withJournal.identity && withJournal.identity->id == alone.identity->id)
        s.reason = "has a journal " + journalName + " older than the store itself";
    else {
        s.reason = "has a journal " + journalName + " that belongs to another store";
        s.strayJournal = hasWal ? wal : journal;
    }
    // The file's own values still serve this run.
    s.entries = std::move(alone.entries);
    s.skipped = alone.skipped;
    s.converted = alone.converted;
    return s;
}

}  // namespace engine
