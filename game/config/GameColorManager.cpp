/*
 * Maps a colour id to a fixed set of four colours. Nine of the ten entries repeat a single colour
 * through Same, and the lookup hands out references to these static entries, so callers neither
 * copy nor free anything.
 */
#include "game/config/GameColorManager.h"

#include <stdexcept>
#include <string>

namespace nGame::nConfig {

namespace {
constexpr ColorData Same(engine::Color c) {
    return {c, c, c, c};
}
}  // namespace

// The one entry whose parts differ: the third, screw, has 0.5 for blue where the others have about
// 0.165.
const ColorData GameColorManager::lightGreen{{0.1650943f, 1, 0.1650943f, 1},
                                             {0.1650943f, 1, 0.1650943f, 1},
                                             {0.1650943f, 1, 0.5f, 1},
                                             {0.1650943f, 1, 0.1650943f, 1}};
const ColorData GameColorManager::cyan = Same({0.5f, 1, 1, 1});
const ColorData GameColorManager::yellow = Same({1, 1, 0.5f, 1});
const ColorData GameColorManager::blue = Same({0.5f, 0.5f, 1, 1});
const ColorData GameColorManager::lilac = Same({1, 0.5f, 1, 1});
const ColorData GameColorManager::red = Same({1, 0.5f, 0.5f, 1});
const ColorData GameColorManager::pink = Same({1, 0.2f, 1, 1});
const ColorData GameColorManager::purple = Same({0.5f, 0.2f, 1, 1});
const ColorData GameColorManager::orange = Same({1, 0.8f, 0.6f, 1});
const ColorData GameColorManager::gray = Same({0.5f, 0.5f, 0.5f, 1});

// The switch has no default, so a value without a case drops out to the throw. An int 10 cast to
// the enum ends in "unknown screw colour 10", and so would a newly added colour until it gets its
// own case.
const ColorData& GameColorManager::GetColorConfig(eColorType colorType) {
    switch (colorType) {
        case eColorType::Green:
            return lightGreen;
        case eColorType::Cyan:
            return cyan;
        case eColorType::Yellow:
            return yellow;
        case eColorType::Blue:
            return blue;
        case eColorType::Lilac:
            return lilac;
        case eColorType::Red:
            return red;
        case eColorType::Pink:
            return pink;
        case eColorType::Purple:
            return purple;
        case eColorType::Orange:
            return orange;
        case eColorType::Grey:
            return gray;
    }
    throw std::out_of_range("unknown screw colour " + std::to_string(static_cast<int>(colorType)));
}

}  // namespace nGame::nConfig
