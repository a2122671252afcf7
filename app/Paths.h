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

// The saved-progress file of a data folder.
std::filesystem::path StoreFile(const std::filesystem::path& dataDir);
// True when writing `candidate` would write the data folder's store or one of its journals, by name,
// through a link, or as another name of the same file.
bool IsStoreFile(const std::filesystem::path& candidate, const std::filesystem::path& dataDir);

}  // namespace pinfall
