#pragma once
// The colour assets: one per colour, with the tints of screws, bars, boxes and head patterns. Each world
// reads them once from its assets folder (art/colors.json) and never reloads them.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/config/GameTypes.h"

namespace engine {
class World;
}

namespace nGame::nGameComponent {

struct GameColorConfig {
    eColorType type = eColorType::Green;
    engine::Color colorScrew, colorPanel, colorBox1, colorBox2, colorBox3, colorScrewPattern;
    // The colour's own head symbol (a sprite name) for colour-blind play; empty when the asset has none.
    std::string symbol;

    // Loads the world's assets unless they are loaded already; a broken file is logged once.
    static void Init(engine::World& world);
    // The first asset of that colour, or null (a content error, logged once by Init).
    static const GameColorConfig* GetConfig(engine::World& world, eColorType type);
    static const std::vector<GameColorConfig>& All(engine::World& world);
};

}  // namespace nGame::nGameComponent
