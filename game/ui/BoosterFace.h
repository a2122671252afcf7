#pragma once
// What the buy and unlock popups show of a booster: its title ribbon with its name, its icon (both at
// their sprites' native sizes) and a one-line description.
#include <array>
#include <string>

#include "game/config/TypeBooster.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace nGame::nUI {

struct BoosterCard;

class BoosterFace {
public:
    // Authored, indexed by TypeBooster.
    std::array<std::string, kBoosterCount> arSpriteTitle{"ui/title_drill", "ui/title_hammer",
                                                         "ui/title_extra_box"};
    std::array<std::string, kBoosterCount> arSpriteIcon{"ui/popup_drill", "ui/popup_hammer",
                                                        "ui/popup_extra_box"};
    engine::Image* imgTitle = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtTitle = nullptr;  // the booster's name on the title
    engine::Text* txtContent = nullptr;

    static bool IsBooster(TypeBooster type);
    static const char* NameOf(TypeBooster type);

protected:
    // Title, icon and name of the booster; the description when one is given.
    void ShowFace(TypeBooster type, const char* content);
    void BindFace(const BoosterCard& card);
};

}  // namespace nGame::nUI
