#pragma once
// Where the game finds its assets and keeps its data.
#include <filesystem>
#include <optional>
#include <string>

namespace pinfall {

// $PINFALL_ASSETS, else the assets folder found from the executable's folder (installed or build tree).
std::filesystem::path FindAssetsDir(const char* argv0);
// Whether `dir` holds the game's assets (its levels or its art folder).
bool HasAssets(const std::filesystem::path& dir);

struct DataDirChoice {
    std::filesystem::path path;
    bool explicitlyChosen = false;  // from --data-dir or $PINFALL_DATA_DIR
};
// --data-dir, else $PINFALL_DATA_DIR, else $XDG_DATA_HOME/pinfall, else ~/.local/share/pinfall.
DataDirChoice ResolveDataDir(const std::optional<std::string>& flag);

}  // namespace pinfall
