#pragma once
// How the app boots the game into a world: scenes, templates and the level source, and what a driver
// may ask of a running game (is the level won or lost, which level is shown).
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace nGame {

struct GameOptions {
    // Replaces the level files: every level number loads this file.
    std::optional<std::filesystem::path> levelFile;
    // True when the game runs without a window (headless play, screenshots, tests).
    bool headless = false;
    // Developer mode: the developer popup, its button on the HUD and its keys.
    bool developer = false;
};

// Registers the scenes ("Loading" and "GameScene"), the gameplay templates and the level loader.
void RegisterGame(engine::World& world, const GameOptions& options);

// The scene the app opens on.
inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kGameScene = "GameScene";
// Boots without the loading screen: the boot manager, then the game scene (headless runs, screenshots).
inline constexpr const char* kDirectBootScene = "DirectBoot";

enum class PlayResult { None, Win, Lose };
PlayResult GetPlayResult(engine::World& world);
// The level number shown to the player for the live level (0 when none).
int GetShownLevel(engine::World& world);

// Checks a level file without building a world; false with one clear message when it is broken.
bool ValidateLevelFile(const std::filesystem::path& file, const std::filesystem::path& assetsDir, std::string& error);
// The file of level n in the assets folder.
std::filesystem::path LevelFilePath(const std::filesystem::path& assetsDir, int level);

}  // namespace nGame
