#pragma once
// What this build is: the game's version (the CMake project version) and the commit it was built from.
#include <string>

namespace pinfall {

class BuildInfo {
public:
    static std::string Version();
    // A short commit hash, "-modified" when the checkout had uncommitted changes, or "unknown".
    static std::string Commit();
    // "Pinfall <version> (commit <commit>)": --version, the log's first line, a developer build's title.
    static std::string Line();
    // Developer builds (the presets) show Line() in the window title.
    static bool IsDeveloperBuild();
};

}  // namespace pinfall
