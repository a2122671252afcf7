#pragma once
// The colour assets: one per colour, with the tints of screws, bars, boxes and head patterns. They are
// read once per process from art/colors.json and never reloaded.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/config/GameTypes.h"

namespace engine {
class Logger;
}

namespace nGame::nGameComponent {

struct GameColorConfig {
    eColorType type = eColorType::Green;
    engine::Color colorScrew, colorPanel, colorBox1, colorBox2, colorBox3, colorScrewPattern;
    // The colour's own head symbol (a sprite name) for colour-blind play; empty when the asset has none.
    std::string symbol;

    // Where the assets come from; set by the game before the first scene.
    static void SetSource(std::filesystem::path file, engine::Logger* log);
    // Loads the assets unless they are loaded already.
    static void Init();
    // The first asset of that colour, or null (a content error, logged once by Init).
    static const GameColorConfig* GetConfig(eColorType type);
    static const std::vector<GameColorConfig>& All();
};

}  // namespace nGame::nGameComponent
