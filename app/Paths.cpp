/*
 * Works out where the assets and the saved data live from the environment, the executable's place
 * and the command line. Both searches go from the most explicit choice to the most general and
 * stop at the first that applies. Nothing here creates a folder, so a returned path may not exist
 * yet.
 */
#include "app/Paths.h"

#include <unistd.h>

#include <cstdlib>

namespace pinfall {

namespace fs = std::filesystem;

#ifndef PINFALL_INSTALLED_ASSETS
// Used relative to the executable's folder. A build may define an absolute path instead, because
// joining an absolute path with operator/ drops the left side.
#define PINFALL_INSTALLED_ASSETS "../share/pinfall/assets"
#endif

// One of the two folders is enough. Errors go to ec, so an unreadable path counts as no assets
// instead of throwing.
bool HasAssets(const fs::path& dir) {
    // Level tools may run on a folder of art alone (the generator needs no levels).
    std::error_code ec;
    return fs::is_directory(dir / "levels", ec) || fs::is_directory(dir / "art", ec);
}

// $PINFALL_ASSETS is returned as it stands, without a look at its contents. Otherwise
// /usr/bin/pinfall first tries /usr/bin/../share/pinfall/assets, which is returned as
// /usr/share/pinfall/assets.
fs::path FindAssetsDir(const char* argv0) {
    if (const char* env = std::getenv("PINFALL_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Where /proc is not available, argv[0] taken from the current folder stands in for the
    // executable.
    if (ec) exe = fs::absolute(argv0 ? argv0 : "pinfall", ec);
    const fs::path dir = exe.parent_path();
    // Installed, then the build tree (build/app/pinfall beside build/assets).
    for (const fs::path& candidate :
         {dir / PINFALL_INSTALLED_ASSETS, dir / ".." / "assets", dir / "assets"}) {
        if (HasAssets(candidate)) {
            const fs::path found = fs::weakly_canonical(candidate, ec);
            return ec ? candidate : found;
        }
    }
    // Nothing was found, so the installed place is returned for want of a better one; HasAssets
    // tells a caller whether it is usable.
    return dir / PINFALL_INSTALLED_ASSETS;
}

fs::path StoreFile(const fs::path& dataDir) {
    return dataDir / "prefs.db";
}

// True when candidate names the store or one of the files SQLite keeps beside a database. It
// compares resolved paths first, which also works for files that don't exist yet, then file
// identity, which catches a hard link under another name.
bool IsStoreFile(const fs::path& candidate, const fs::path& dataDir) {
    std::error_code ec;
    // Made absolute first, since weakly_canonical can leave a relative path relative when no part
    // of it exists, and it would then never match.
    const fs::path target = fs::weakly_canonical(fs::absolute(candidate, ec), ec);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path store = StoreFile(dataDir).string() + suffix;
        std::error_code e1, e2;
        if (fs::weakly_canonical(fs::absolute(store, e1), e1) == target) return true;
        if (fs::exists(candidate, e2) && fs::exists(store, e2) && fs::equivalent(candidate, store, e2))
            return true;
    }
    return false;
}

// An empty flag or variable counts as not set. Only the flag and $PINFALL_DATA_DIR mark the choice
// as explicit; the last resort is a folder under the current one.
DataDirChoice ResolveDataDir(const std::optional<std::string>& flag) {
    if (flag && !flag->empty()) return {fs::path(*flag), true};
    if (const char* env = std::getenv("PINFALL_DATA_DIR"); env && *env) return {fs::path(env), true};
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return {fs::path(xdg) / "pinfall", false};
    if (const char* home = std::getenv("HOME"); home && *home)
        return {fs::path(home) / ".local" / "share" / "pinfall", false};
    return {fs::current_path() / "pinfall-data", false};
}

}  // namespace pinfall
