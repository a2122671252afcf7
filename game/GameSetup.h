#pragma once
// How the app boots the game into a world: scenes, templates and the level source, and what a driver
// may ask of a running game (is the level won or lost, which level is shown).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/sdk/SdkSuite.h"
#include "game/LevelSource.h"
#include "game/ads/AdsSetup.h"
#include "game/component/level/LevelData.h"
#include "game/config/GameScenes.h"

namespace nGame {

struct GameOptions {
    // Replaces the level files: every level number loads this file.
    std::optional<std::filesystem::path> levelFile;
    // Replaces the level files with a level already in memory (a generator's candidate).
    std::shared_ptr<const nGameComponent::nLevel::LevelRecord> levelRecord;
    // True when the game runs without a window (headless play, screenshots, tests).
    bool headless = false;
    // The levels it covers come from here instead of the files (unless a level file or record replaces
    // them): the app hands in the generator for the levels past the shipped set. None: the card after
    // the last level shows there.
    std::shared_ptr<LevelSource> levelSource;
    // The level after the one being played is asked for ahead, so it is ready when the player gets there.
    // Only the window wants that: a one-shot run makes no level it does not play.
    bool makeAhead = false;
    // Developer mode: the developer popup, its button on the HUD and its keys.
    bool developer = false;
    // The level this run plays instead of the one after the saved progress. Choosing it never writes
    // the store; a win moves the progress only when it was the level the progress was on.
    std::optional<int> level;
    // Colour symbols on for this run only (--colour-blind); the player's stored switch is left alone.
    bool colourBlind = false;
    // The device's language (a shipped code; English when empty) and this run's --language, which
    // leaves the stored choice alone.
    std::string systemLanguage;
    std::string language;
    // The loading screen's bar follows the real load and the screen goes once the game scene has
    // loaded (the browser page, which has fetched everything before its first frame).
    bool loadingFollowsLoad = false;
};

// Registers the scenes ("Loading" and "GameScene"), the gameplay templates and the level loader.
void RegisterGame(engine::World& world, const GameOptions& options);

// Everything a world running the game is built from. The window, headless play, screenshots, the
// benchmarks and the tests all boot through StartGame.
struct StartOptions {
    engine::WorldConfig world;  // assets, seed, store, clock, log, headless, screen size
    GameOptions game;
    // The level to play first: the store's "PlayingLevel" becomes level - 1 before anything reads it.
    std::optional<int> level;
    // The scene to open on (kDirectBootScene or kLoadingScene); null opens none and only makes the
    // stored values ready, for worlds that test a part without the board.
    const char* scene = nConfig::kDirectBootScene;
    // Ads and analytics: off, on the simulated SDKs shaped by `ads`, or on the SDKs given in `sdks`.
    bool withAds = false;
    nAds::AdsOptions ads;
    std::optional<engine::sdk::SdkSuite> sdks;
};
// Builds the world, registers the game, installs ads when asked and loads the first scene.
std::unique_ptr<engine::World> StartGame(StartOptions options);
// A headless run as a new player on `level`: the store in memory, ads on the simulated SDKs with no
// files written, straight into the game scene. The validator, the level generator's probes and the
// difficulty runs all boot from here, so a verdict of one holds for the others.
StartOptions HeadlessStartOptions(const std::filesystem::path& assetsDir, uint64_t seed, engine::Logger* log,
                                  std::optional<int> level);

using nConfig::kDirectBootScene;
using nConfig::kGameScene;
using nConfig::kLoadingScene;

enum class PlayResult { None, Win, Lose };
PlayResult GetPlayResult(engine::World& world);
// The level number shown to the player for the live level (0 when none).
int GetShownLevel(engine::World& world);
// The stored progress: levels completed, coins and hearts.
struct Progress {
    int completed = 0, coins = 0, hearts = 0;
};
Progress GetProgress(engine::World& world);

// Checks a level file without building a world; false with one clear message when it is broken.
bool ValidateLevelFile(const std::filesystem::path& file, const std::filesystem::path& assetsDir,
                       std::string& error);
// The same check, keeping what was read: a start that plays the file hands the record in and reads it
// no more.
bool ReadLevelFile(const std::filesystem::path& file, const std::filesystem::path& assetsDir,
                   nGameComponent::nLevel::LevelRecord& record, std::string& error);
// The file of level n in the assets folder.
std::filesystem::path LevelFilePath(const std::filesystem::path& assetsDir, int level);
// The number of the last shipped level: the end of the run of level files numbered from 1 (0 for none).
int LastShippedLevel(const std::filesystem::path& assetsDir);

}  // namespace nGame
