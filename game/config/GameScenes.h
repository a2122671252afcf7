#pragma once
// The scenes by name.
namespace nGame::nConfig {

// The scene the app opens on: the boot manager and the loading screen.
inline constexpr const char* kLoadingScene = "Loading";
// The board, the HUD and the popups; reloaded for every level start.
inline constexpr const char* kGameScene = "GameScene";
// Boots without the loading screen: the boot manager, then the game scene (headless runs, screenshots).
inline constexpr const char* kDirectBootScene = "DirectBoot";

}  // namespace nGame::nConfig
