#pragma once
// Small builders for the game's screens, all made in code: buttons with press feedback, and the popup
// shell (dimmed backdrop, card, ribbon title) with its "show" and "hide" tween groups.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/UIRect.h"

namespace engine {
class TweenAnimation;
enum class TweenAnimationType;
enum class Ease;
class World;
class Node;
class Text;
class Image;
}  // namespace engine
#include "engine/core/Object.h"
#include "lib/zanth/ui/UIButton.h"

namespace nGame::nUI {

struct Palette {
    static constexpr engine::Color ink{0.23f, 0.18f, 0.32f, 1};      // dark text on cards
    static constexpr engine::Color outline{0.16f, 0.10f, 0.26f, 1};  // outline of light captions
    static constexpr engine::Color gold{1.0f, 0.84f, 0.25f, 1};
    static constexpr engine::Color muted{0.45f, 0.41f, 0.52f, 1};  // secondary text on cards
};

// The title ribbons: blue for the neutral screens, green for good news, red for a loss.
struct Ribbon {
    static constexpr const char* blue = "ui/panel_header";
    static constexpr const char* green = "ui/panel_header_green";
    static constexpr const char* red = "ui/panel_header_red";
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
    // The smallest text and touch target, in reference pixels: 12 and 44 pixels on a 360-pixel-wide
    // screen, the narrowest the game lays out for at full scale.
    static constexpr float kMinFontSize = 36;
    static constexpr float kMinTouchTarget = 132;
    // A rect centred x across and y below the top edge of its parent (card layouts read top down).
    static constexpr engine::UIRect FromTop(float y, engine::Vec2 size, float x = 0) {
        return {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {x, -y}, size};
    }
    static lib::zanth::UI::Button::UIButton* MakeButton(engine::World& world, engine::Node* parent,
                                                        const std::string& name, const std::string& sprite,
                                                        const engine::UIRect& rect, const std::string& label,
                                                        float fontSize = 64);
    static engine::Text* MakeCaption(engine::World& world, engine::Node* parent, const std::string& name,
                                     const std::string& text, float fontSize, const engine::UIRect& rect,
                                     engine::Color color = engine::Color::White(),
                                     engine::TextAlign align = engine::TextAlign::MiddleCenter);
    // A full-screen popup with a card of cardSize reference pixels, content hidden at start. The title
    // shrinks to stay on its ribbon.
    static PopupShell MakePopupShell(engine::World& world, engine::Node* canvasNode, const std::string& name,
                                     engine::Vec2 cardSize, const std::string& title,
                                     const std::string& ribbon = Ribbon::blue);
    // An authored tween of the given id on node (the popups' "show" and "hide" groups).
    static engine::TweenAnimation* AddTween(engine::Node* node, const std::string& id,
                                            engine::TweenAnimationType type, float duration,
                                            engine::Ease ease);
    static BoosterCard MakeBoosterCard(engine::World& world, engine::Node* canvasNode,
                                       const std::string& name);
    // A round close button on the card's top-right corner.
    // The button clicks when it takes a tap.
    static lib::zanth::UI::Button::UIButton* Clicking(engine::World& world,
                                                      lib::zanth::UI::Button::UIButton* button);
    static lib::zanth::UI::Button::UIButton* MakeCloseButton(engine::World& world, engine::Node* card);
    // An icon followed by an amount (a coin and a price, a heart and +1), in rect; returns the amount.
    static engine::Text* MakeIconAmount(engine::World& world, engine::Node* parent, const std::string& icon,
                                        const std::string& amount, float fontSize,
                                        const engine::UIRect& rect);
    // A button with its action on top and what it costs or brings below (icon and amount); returns the
    // amount label through amountOut.
    static lib::zanth::UI::Button::UIButton* MakeOfferButton(
        engine::World& world, engine::Node* parent, const std::string& name, const std::string& sprite,
        const engine::UIRect& rect, const std::string& label, const std::string& icon,
        const std::string& amount, engine::Text** amountOut = nullptr);
    // The look of a button whose tap has been taken: grey, and it no longer reacts to a press.
    static void ShowTaken(lib::zanth::UI::Button::UIButton* button);
    // A tap on button calls handler on target while target lives.
    template <class T>
    static void Bind(lib::zanth::UI::Button::UIButton* button, T* target, void (T::*handler)()) {
        engine::Weak<T> weak(target);
        button->onClick.Subscribe([weak, handler] {
            if (T* t = weak.Get()) (t->*handler)();
        });
    }
    // The card's vertical size; children anchored to its top or bottom follow.
    static void SetCardHeight(engine::Node* card, float height);
};

}  // namespace nGame::nUI
