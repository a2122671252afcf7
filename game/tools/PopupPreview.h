#pragma once
// Opens one of the game's popups over the live board by name, as the game would, so a screenshot can
// show it (`pinfall screenshot --popup NAME`).
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace nGame::nTools {

struct PopupPreview {
    // win, lose, lose-bomb, lose-shutter, out-of-lives, new-feature, settings, start, developer.
    static const std::vector<std::string>& Names();
    // False when the name is unknown or its popup is not in the scene (developer needs --dev).
    static bool Open(engine::World& world, const std::string& name);
};

}  // namespace nGame::nTools
