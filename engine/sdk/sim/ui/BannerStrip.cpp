/*
 * Builds and controls the on-screen strip that stands in for a banner ad. Create assembles the
 * nodes once and stores the two pointers that SetContent relies on. After that, SetContent moves
 * the strip and replaces its click handler, and SetShown switches the whole node tree on or off
 * without rebuilding it.
 */
#include "engine/sdk/sim/ui/BannerStrip.h"

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/sdk/sim/ui/OverlayStyle.h"
#include "engine/sdk/sim/ui/SdkButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::sdk {

namespace {
constexpr float kHeight = 160;
}

BannerStrip* BannerStrip::Create(World& world) {
    Node* root = OverlayStyle::CreateRoot(world, "SdkBanner", OverlayStyle::kBannerOrder, false);
    auto* strip = root->AddComponent<BannerStrip>();
    UIBuilder ui(world);
    Image* bg = ui.CreateImage(root, "Strip", "", UIRect{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kHeight}},
                               Color{0.97f, 0.97f, 0.99f, 1});
    strip->_strip = bg->GetNode();
    // This button takes the taps for the whole strip. The edge, tag and texts on top of it turn
    // raycastTarget off so they don't intercept them.
    bg->GetNode()->AddComponent<SdkButton>();
    ui.CreateImage(bg->GetNode(), "Edge", "", UIRect{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 4}},
                   OverlayStyle::kAccent)
        ->raycastTarget = false;
    Image* tag = ui.CreateImage(bg->GetNode(), "Tag", "ui/button_blue",
                                UIRect::Anchored({0, 0.5f}, {24, 0}, {150, 80}));
    tag->type = Image::Type::Sliced;
    tag->raycastTarget = false;
    ui.CreateText(tag->GetNode(), "Ad", Tr(world, "AD"), 36, UIRect::Stretch())->raycastTarget = false;
    strip->_label =
        ui.CreateText(bg->GetNode(), "Label", Tr(world, "Advertisement"), 44,
                      UIRect::Stretch({200, 10}, {30, 10}), OverlayStyle::kInk, TextAlign::MiddleLeft);
    strip->_label->raycastTarget = false;
    return strip;
}

void BannerStrip::SetContent(bool atTop, std::function<void()> onClick) {
    _label->text = Tr(GetWorld(), "Advertisement  ·  simulated banner");
    if (auto* rt = _strip->GetComponent<RectTransform>()) {
        // One value drives both vertical anchors and the pivot, so the strip sits flush with its
        // edge: 1 for the top, 0 for the bottom.
        const float y = atTop ? 1.0f : 0.0f;
        UIBuilder::Apply(*rt, UIRect{{0, y}, {1, y}, {0.5f, y}, {0, 0}, {0, kHeight}});
    }
    // Overwrites the previous handler, so a tap reports only the latest ad.
    _strip->GetComponent<SdkButton>()->onClick = std::move(onClick);
}

void BannerStrip::SetShown(bool shown) {
    GetNode()->SetActive(shown);
}

bool BannerStrip::IsShown() const {
    return GetNode()->IsActiveSelf();
}

}  // namespace engine::sdk
