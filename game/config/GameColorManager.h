#pragma once
// The built-in palette of the ten colours. The board's colouring reads the per-colour assets
// (GameColorConfig); this table is available through its accessor.
#include "engine/core/Math.h"
#include "game/config/GameTypes.h"

namespace nGame::nConfig {

struct ColorData {
    engine::Color panel, panelShadow, screw, module;
};

struct GameColorManager {
    static constexpr float barColorAlpha = 0.7f;
    static const ColorData lightGreen, cyan, yellow, blue, lilac, red, pink, purple, orange, gray;
    // Throws std::out_of_range naming "colorType" for a value outside 0..9.
    static const ColorData& GetColorConfig(eColorType colorType);
};

}  // namespace nGame::nConfig
