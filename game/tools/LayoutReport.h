#pragma once
// What the player's screen shows, measured from the game's own layout after a draw: the screws' drawn
// diameter, every touch target's rect and every drawn text's size, in window pixels (origin top-left,
// y down). The screenshot command writes it with --layout-report; the web page returns it to scripts.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class World;
}

namespace nGame::nTools {

struct LayoutReport {
    // Reads the world as its UI was last drawn; texts not drawn in that draw are left out.
    static nlohmann::json Measure(engine::World& world);
};

}  // namespace nGame::nTools
