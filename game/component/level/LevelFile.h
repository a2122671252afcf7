#pragma once
// Reading and writing level files (JSON, one file per level). The reader checks everything a
// level needs before the board is built and reports the first fault as one message:
//   "<file>: <place>: <what is wrong>", the place being a path such as layers[1].bars[0].screws[2].link.
// The writer produces the same format with a fixed layout, so load then save gives the same bytes
// and both the authoring tools and a text editor can edit levels.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/component/level/LevelData.h"

namespace nGame::nGameComponent::nLevel {

inline constexpr int kLevelFormat = 1;

// What a level may hold, checked by the reader (docs/levels.md lists them). Far above what any
// authored or generated level needs, low enough that no file can make a level that takes minutes to
// build or play, or trip the physics engine's own limits.
struct LevelLimits {
    static constexpr size_t kMaxFileBytes = 1u << 20;  // 1 MiB
    static constexpr int kMaxDepth = 16;               // arrays and objects inside each other
    static constexpr size_t kMaxLayers = 40;
    static constexpr size_t kMaxBars = 100;    // in the whole level
    static constexpr size_t kMaxScrews = 500;  // in the whole level
    static constexpr size_t kMaxBoxes = 300;
    static constexpr size_t kMaxBoxSlots = 12;      // slots of one box
    static constexpr float kMaxBarPosition = 50;    // |x| and |y| of a bar, board units
    static constexpr float kMaxScrewPosition = 20;  // |x| and |y| of a screw on its bar
    static constexpr float kMaxRotation = 3600;     // |degrees|
    static constexpr int kMaxLayerOrder = 10000;    // |layerOrder|
    static constexpr int kMaxBombCounter = 999;
    static constexpr size_t kMaxTextBytes = 200;  // names, ids, links, sprite names
    // Bars whose bounds cover one point: every moving bar meets every other one there in the physics
    // engine's pair search, whatever their layers, and bars of one layer collide.
    static constexpr int kMaxStackedBars = 24;        // in the whole level
    static constexpr int kMaxStackedBarsInLayer = 8;  // in one layer
};

// Extra checks that need knowledge outside the file; an empty member is skipped.
struct LevelCheck {
    std::function<bool(const std::string&)> isKnownSprite;
    // A bar sprite's size in board units (none: unknown); with it the stacking limits are checked.
    std::function<std::optional<engine::Vec2>(const std::string&)> barSize;
    // A level still being made may have no boxes yet (the authoring tools derive them); the game
    // never reads such a level.
    bool allowNoBoxes = false;
};

// Parses `text` (named `sourceName` in messages). True: `out` holds the whole level.
// False: `error` holds one message and `out` is untouched. Never throws.
bool ParseLevelText(std::string_view text, const std::string& sourceName, LevelRecord& out,
                    std::string& error, const LevelCheck& check = {});
// Reads and parses the file at `path`; same contract as ParseLevelText.
bool LoadLevelFile(const std::filesystem::path& path, LevelRecord& out, std::string& error,
                   const LevelCheck& check = {});

// The file text of `level`: every authored field in a fixed order, 2-space indent, one trailing newline.
std::string WriteLevelText(const LevelRecord& level);
// Writes `level` to `path` through a temporary file in the same folder and a rename, so a failed
// save leaves any old file as it was. A level the reader would refuse under `check` (or that would not
// read back equal) is not written. Never throws.
bool SaveLevelFile(const std::filesystem::path& path, const LevelRecord& level, std::string& error,
                   const LevelCheck& check = {});

}  // namespace nGame::nGameComponent::nLevel
