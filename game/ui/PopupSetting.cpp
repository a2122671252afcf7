#include "game/ui/PopupSetting.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/controller/PersistentData.h"
#include "game/controller/PlayerSettings.h"
#include "game/ui/SettingSwitch.h"
#include "game/ui/UiKit.h"
#include "lib/zanth/ui/UIButton.h"
#include "lib/zanth/ui/UIButtonScale.h"

namespace nGame::nUI {

using engine::UIRect;
using nController::PersistentData;

namespace {
constexpr float kFirstRow = 250;
constexpr float kRowHeight = 160;
constexpr float kBottomMargin = 60;
}  // namespace

void PopupSetting::LoadSetting() {
    for (auto* s : switches)
        if (s) s->UpdateDisplay();
}

SettingSwitch* PopupSetting::AddSwitch(const std::string& label, const std::string& icon, std::function<bool()> read,
                                       std::function<void(bool)> write) {
    engine::World& world = *_card->GetWorld();
    engine::UIBuilder ui(world);
    const float y = kFirstRow + kRowHeight * static_cast<float>(switches.size());
    engine::Node* row = ui.CreateRect(_card, "Row", UiKit::FromTop(y, {780, kRowHeight}))->GetNode();
    engine::Image* img = ui.CreateImage(row, "Icon", icon, UIRect::Anchored({0, 0.5f}, {0, 0}, {118, 118}));
    img->raycastTarget = false;
    engine::Text* text = ui.CreateText(row, "Label", label, 54, UIRect::Stretch({150, 0}, {230, 0}), Palette::ink,
                                       engine::TextAlign::MiddleLeft);
    text->raycastTarget = false;
    text->wrap = false;
    text->bestFit = true;
    text->bestFitMinSize = UiKit::kMinFontSize;
    // The switch is a transparent hit area over its two looks.
    // The switch takes taps a little beyond its art, enough for a fingertip.
    engine::Image* hit = ui.CreateImage(row, "Switch", "", UIRect::Anchored({1, 0.5f}, {0, 0}, {200, UiKit::kMinTouchTarget}),
                                        engine::Color(1, 1, 1, 0));
    engine::Image* on = ui.CreateImage(hit->GetNode(), "On", "ui/toggle_on", UIRect::Centered({0, 0}, {200, 100}));
    on->raycastTarget = false;
    engine::Image* off = ui.CreateImage(hit->GetNode(), "Off", "ui/toggle_off", UIRect::Centered({0, 0}, {200, 100}));
    off->raycastTarget = false;
    hit->GetNode()->AddComponent<lib::zanth::UI::Button::UIButtonScale>()->minScale = 0.92f;
    auto* sw = hit->GetNode()->AddComponent<SettingSwitch>();
    UiKit::Clicking(world, sw);
    sw->activeGroup = on->GetNode();
    sw->deactiveGroup = off->GetNode();
    sw->read = std::move(read);
    sw->write = std::move(write);
    sw->UpdateDisplay();
    switches.push_back(sw);
    UiKit::SetCardHeight(_card, y + kRowHeight / 2 + kBottomMargin);
    return sw;
}

PopupSetting* PopupSetting::Build(engine::World& world, engine::Node* canvasNode) {
    PopupShell shell = UiKit::MakePopupShell(world, canvasNode, "PopupSetting", {860, 800}, "SETTINGS");
    auto* close = UiKit::MakeCloseButton(world, shell.card);

    auto* popup = shell.root->AddComponent<PopupSetting>();
    popup->_card = shell.card;
    engine::World* w = &world;
    popup->AddSwitch("SOUND", "ui/icon_sound", [w] { return PersistentData::Sound(*w).Value(); },
                     [w](bool v) { PersistentData::Sound(*w).Value(v); });
    popup->AddSwitch("MUSIC", "ui/icon_music", [w] { return PersistentData::Music(*w).Value(); },
                     [w](bool v) { PersistentData::Music(*w).Value(v); });
    popup->AddSwitch("VIBRATION", "ui/icon_vibration", [w] { return PersistentData::Vibration(*w).Value(); },
                     [w](bool v) { PersistentData::Vibration(*w).Value(v); });
    popup->AddSwitch("COLOURBLIND", "ui/icon_colour_blind", [w] { return nController::PlayerSettings::ColourBlind(*w); },
                     [w](bool v) { nController::PlayerSettings::SetColourBlind(*w, v); });
    UiKit::Bind(close, popup, &PopupSetting::OnClickClose);
    return popup;
}

}  // namespace nGame::nUI
