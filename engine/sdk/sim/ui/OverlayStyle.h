#pragma once
// The shared look of the SDK overlays: colours, sorting orders and a few builders on top of UIBuilder.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UIBuilder.h"

namespace engine::sdk {

class SdkButton;

struct OverlayStyle {
    static constexpr int kBannerOrder = 29000;
    static constexpr int kAdOrder = 30000;
    static constexpr int kConsentOrder = 30100;

    static constexpr Color kBackdrop{0.04f, 0.05f, 0.09f, 0.82f};
    static constexpr Color kInk{0.16f, 0.18f, 0.26f, 1};
    static constexpr Color kMuted{0.42f, 0.45f, 0.55f, 1};
    static constexpr Color kAccent{0.25f, 0.52f, 0.96f, 1};

    // A survive-load root canvas with a stretched, input-blocking dimmed backdrop (when dim is true).
    static Node* CreateRoot(World& world, const std::string& name, int sortingOrder, bool dim);
    // A 9-sliced rounded card centred on the parent.
    static Node* CreateCard(World& world, Node* parent, Vec2 size, Vec2 position = {});
    // A sliced button sprite with a centred label; returns the button to wire. A light button takes a
    // dark label (kInk) so it reads at 4.5:1 or better; a dark label goes without the outline.
    static SdkButton* CreateButton(World& world, Node* parent, const std::string& name,
                                   const std::string& sprite, const std::string& label, const UIRect& rect,
                                   std::function<void()> onClick, Color labelColor = Color::White());
};

}  // namespace engine::sdk
