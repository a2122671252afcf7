/*
 * Builds overlay UI out of UIBuilder pieces: a root canvas kept across scene loads, then cards and
 * buttons hung beneath a given parent. A caller makes the root first and passes its node on as the
 * parent of what follows. No state is kept here between calls.
 */
#include "engine/sdk/sim/ui/OverlayStyle.h"

#include "engine/core/World.h"
#include "engine/sdk/sim/ui/SdkButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::sdk {

Node* OverlayStyle::CreateRoot(World& world, const std::string& name, int sortingOrder, bool dim) {
    UIBuilder ui(world);
    Canvas* canvas = ui.CreateCanvas(name, sortingOrder);
    Node* root = canvas->GetNode();
    world.DontDestroyOnLoad(root);
    canvas->blocksGameInput = dim;
    if (dim) {
        // The backdrop swallows taps so the game underneath gets none while the overlay is up.
        Image* backdrop = ui.CreateImage(root, "Backdrop", "", UIRect::Stretch(), kBackdrop);
        // With no onClick set, this button takes a tap and does nothing.
        backdrop->GetNode()->AddComponent<SdkButton>();
    }
    return root;
}

Node* OverlayStyle::CreateCard(World& world, Node* parent, Vec2 size, Vec2 position) {
    UIBuilder ui(world);
    Image* card = ui.CreateImage(parent, "Card", "ui/panel", UIRect::Centered(position, size));
    card->type = Image::Type::Sliced;
    return card->GetNode();
}

SdkButton* OverlayStyle::CreateButton(World& world, Node* parent, const std::string& name,
                                      const std::string& sprite, const std::string& label, const UIRect& rect,
                                      std::function<void()> onClick, Color labelColor) {
    UIBuilder ui(world);
    Image* img = ui.CreateImage(parent, name, sprite, rect);
    img->type = Image::Type::Sliced;
    auto* button = img->GetNode()->AddComponent<SdkButton>();
    button->onClick = std::move(onClick);
    if (!label.empty()) {
        Text* t = ui.CreateText(img->GetNode(), "Label", label, 54, UIRect::Stretch({20, 10}, {20, 10}),
                                labelColor);
        // The channel sum decides the outline: white adds up to 3 and gets one, kInk adds up to
        // 0.6 and does not.
        t->outline = labelColor.r + labelColor.g + labelColor.b > 1.5f;
        t->outlineColor = Color{0, 0, 0, 0.35f};
        // The label lies over the button's image, so it must not catch the pointer itself.
        t->raycastTarget = false;
    }
    return button;
}

}  // namespace engine::sdk
