#pragma once
// Small builders for the game's screens, all made in code: buttons with press feedback, and the popup
// shell (dimmed backdrop, card, ribbon title) with its "show" and "hide" tween groups.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/UIRect.h"

namespace engine {
class World;
class Node;
class Text;
class Image;
}  // namespace engine
namespace lib::zanth::UI::Button {
class UIButton;
}

namespace nGame::nUI {

struct Palette {
    static constexpr engine::Color ink{0.23f, 0.18f, 0.32f, 1};      // dark text on cards
    static constexpr engine::Color outline{0.16f, 0.10f, 0.26f, 1};  // outline of light captions
    static constexpr engine::Color gold{1.0f, 0.84f, 0.25f, 1};
};

struct PopupShell {
    engine::Node* root = nullptr;     // carries the popup component (add it last)
    engine::Node* content = nullptr;  // the panel's first child: backdrop and card
    engine::Node* card = nullptr;
    engine::Text* title = nullptr;
};

// The shared face of the booster popups: the title ribbon, a booster icon on rays, a description.
struct BoosterCard {
    PopupShell shell;
    engine::Image* title = nullptr;  // the ribbon
    engine::Image* icon = nullptr;
    engine::Text* content = nullptr;
};

struct UiKit {
    static lib::zanth::UI::Button::UIButton* MakeButton(engine::World& world, engine::Node* parent,
                                                        const std::string& name, const std::string& sprite,
                                                        const engine::UIRect& rect, const std::string& label,
                                                        float fontSize = 64);
    static engine::Text* MakeCaption(engine::World& world, engine::Node* parent, const std::string& name,
                                     const std::string& text, float fontSize, const engine::UIRect& rect,
                                     engine::Color color = engine::Color::White(),
                                     engine::TextAlign align = engine::TextAlign::MiddleCenter);
    // A full-screen popup with a card of cardSize reference pixels, content hidden at start.
    static PopupShell MakePopupShell(engine::World& world, engine::Node* canvasNode, const std::string& name,
                                     engine::Vec2 cardSize, const std::string& title);
    static BoosterCard MakeBoosterCard(engine::World& world, engine::Node* canvasNode,
                                       const std::string& name);
    // A close control at the card's top-right corner; the caller binds it.
    static lib::zanth::UI::Button::UIButton* MakeCloseButton(engine::World& world, engine::Node* card);
};

}  // namespace nGame::nUI
