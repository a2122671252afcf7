/*
 * Builds the settings card row by row and keeps it in step with the stored settings. Each switch
 * row gets a read and a write function, so the popup itself holds no setting values. The language
 * row swaps the rows for a list of language buttons; a pick stores the code, rewrites the labels
 * kept in _labels and marks the change. Closing the popup acts on that mark by loading the game
 * scene again. Build must add the switches before the language row, because row positions are
 * counted from the number of switches.
 */
#include "game/ui/PopupSetting.h"

#include "engine/core/World.h"
#include "engine/i18n/Languages.h"
#include "engine/i18n/Tr.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/GameScenes.h"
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
constexpr float kListTop = 220;  // the language list's first row, from the card's top
constexpr float kListRow = 142;
}  // namespace

// Start calls this, so a value stored between Build and the first frame is still shown. Null
// entries are skipped.
void PopupSetting::LoadSetting() {
    for (auto* s : switches)
        if (s) s->UpdateDisplay();
}

// Appends one row: icon on the left, label in the middle, switch on the right. The label is passed
// as an untranslated message id, because it is translated here and again in Relabel. The returned
// switch is also kept in switches, whose size places the next row.
SettingSwitch* PopupSetting::AddSwitch(const std::string& label, const std::string& icon,
                                       std::function<bool()> read, std::function<void(bool)> write) {
    engine::World& world = *_card->GetWorld();
    engine::UIBuilder ui(world);
    // The row's centre from the card's top: the first switch is at 250, the fourth at 250 + 160 *
    // 3 = 730.
    const float y = kFirstRow + kRowHeight * static_cast<float>(switches.size());
    engine::Node* row = ui.CreateRect(_card, "Row", UiKit::FromTop(y, {780, kRowHeight}))->GetNode();
    engine::Image* img = ui.CreateImage(row, "Icon", icon, UIRect::Anchored({0, 0.5f}, {0, 0}, {118, 118}));
    img->raycastTarget = false;
    // The label stretches between the icon and the switch: 150 on the left clears the 118 wide
    // icon, and 230 on the right clears the 200 wide switch. A longer translation shrinks on one
    // line, down to kMinFontSize, instead of wrapping.
    engine::Text* text =
        ui.CreateText(row, "Label", engine::Tr(world, label), 54, UIRect::Stretch({150, 0}, {230, 0}),
                      Palette::ink, engine::TextAlign::MiddleLeft);
    text->raycastTarget = false;
    text->wrap = false;
    text->bestFit = true;
    text->bestFitMinSize = UiKit::kMinFontSize;
    // The message id is kept beside the text, since the translated string could not be translated
    // again into another language.
    _labels.push_back({text, label});
    // The switch is a transparent hit area over its two looks. It takes taps a little beyond its art, enough
    // for a fingertip.
    engine::Image* hit =
        ui.CreateImage(row, "Switch", "", UIRect::Anchored({1, 0.5f}, {0, 0}, {200, UiKit::kMinTouchTarget}),
                       engine::Color(1, 1, 1, 0));
    engine::Image* on =
        ui.CreateImage(hit->GetNode(), "On", "ui/toggle_on", UIRect::Centered({0, 0}, {200, 100}));
    // Both looks ignore raycasts, so the tap lands on the hit area, which carries the switch
    // component.
    on->raycastTarget = false;
    engine::Image* off =
        ui.CreateImage(hit->GetNode(), "Off", "ui/toggle_off", UIRect::Centered({0, 0}, {200, 100}));
    off->raycastTarget = false;
    hit->GetNode()->AddComponent<lib::zanth::UI::Button::UIButtonScale>()->minScale = 0.92f;
    auto* sw = hit->GetNode()->AddComponent<SettingSwitch>();
    UiKit::Clicking(world, sw);
    sw->activeGroup = on->GetNode();
    sw->deactiveGroup = off->GetNode();
    sw->read = std::move(read);
    sw->write = std::move(write);
    // The two groups and read have to be set before this call, which makes the row show its stored
    // value from the start.
    sw->UpdateDisplay();
    switches.push_back(sw);
    // The card ends half a row and a margin below the last centre. After the fourth switch that is
    // 730 + 80 + 60 = 870.
    UiKit::SetCardHeight(_card, y + kRowHeight / 2 + kBottomMargin);
    return sw;
}

// The switches' functions keep a pointer to the world, which therefore has to outlive them. N_
// only marks a text for translation and leaves it as the message id that AddSwitch expects.
PopupSetting* PopupSetting::Build(engine::World& world, engine::Node* canvasNode) {
    PopupShell shell =
        UiKit::MakePopupShell(world, canvasNode, "PopupSetting", {860, 800}, engine::Tr(world, "SETTINGS"));
    auto* close = UiKit::MakeCloseButton(world, shell.card);

    auto* popup = shell.root->AddComponent<PopupSetting>();
    popup->_card = shell.card;
    engine::World* w = &world;
    popup->AddSwitch(
        engine::N_("SOUND"), "ui/icon_sound", [w] { return PersistentData::Sound(*w).Value(); },
        [w](bool v) { PersistentData::Sound(*w).Value(v); });
    popup->AddSwitch(
        engine::N_("MUSIC"), "ui/icon_music", [w] { return PersistentData::Music(*w).Value(); },
        [w](bool v) { PersistentData::Music(*w).Value(v); });
    popup->AddSwitch(
        engine::N_("VIBRATION"), "ui/icon_vibration", [w] { return PersistentData::Vibration(*w).Value(); },
        [w](bool v) { PersistentData::Vibration(*w).Value(v); });
    popup->AddSwitch(
        engine::N_("COLOURBLIND"), "ui/icon_colour_blind",
        [w] { return nController::PlayerSettings::ColourBlind(*w); },
        [w](bool v) { nController::PlayerSettings::SetColourBlind(*w, v); });
    popup->AddLanguageRow();
    // The title is kept because ShowLanguageList rewrites it; it is not in _labels, so Relabel
    // leaves it alone.
    popup->_title = shell.title;
    UiKit::Bind(close, popup, &PopupSetting::OnClickClose);
    return popup;
}

// Adds the language row under the last switch and, hidden in the same card, the list it opens.
// With four switches the row's centre is at 250 + 160 * 4 = 890 and the card grows to 1030.
void PopupSetting::AddLanguageRow() {
    engine::World& world = *_card->GetWorld();
    engine::UIBuilder ui(world);
    const float y = kFirstRow + kRowHeight * static_cast<float>(switches.size());
    engine::Node* row = ui.CreateRect(_card, "LanguageRow", UiKit::FromTop(y, {780, kRowHeight}))->GetNode();
    _languageRow = row;
    ui.CreateImage(row, "Icon", "ui/icon_language", UIRect::Anchored({0, 0.5f}, {0, 0}, {118, 118}))
        ->raycastTarget = false;
    engine::Text* text =
        ui.CreateText(row, "Label", engine::Tr(world, "LANGUAGE"), 54, UIRect::Stretch({150, 0}, {350, 0}),
                      Palette::ink, engine::TextAlign::MiddleLeft);
    text->raycastTarget = false;
    text->wrap = false;
    text->bestFit = true;
    text->bestFitMinSize = UiKit::kMinFontSize;
    _labels.push_back({text, "LANGUAGE"});
    // A stored code that matches no known language gives null, and the button then reads English.
    const engine::Language* shown = engine::Languages::Find(nController::PlayerSettings::Language(world));
    auto* button = UiKit::MakeButton(world, row, "BtnLanguage", "ui/button_blue",
                                     UIRect::Anchored({1, 0.5f}, {0, 0}, {330, UiKit::kMinTouchTarget}),
                                     shown ? shown->native : "English", 44);
    UiKit::Clicking(world, button);
    // The button's text is the child node named Label. Relabel writes the language's own name into
    // it, so it stays out of _labels, whose texts go through Tr.
    if (engine::Node* label = button->GetNode()->Find("Label"))
        _languageName = label->GetComponent<engine::Text>();
    UiKit::Bind(button, this, &PopupSetting::OnClickLanguage);
    UiKit::SetCardHeight(_card, y + kRowHeight / 2 + kBottomMargin);

    // The list of languages, each in its own name, in place of the rows while the player picks one.
    _languageList = ui.CreateRect(_card, "LanguageList", UIRect::Stretch())->GetNode();
    const auto& all = engine::Languages::All();
    for (size_t i = 0; i < all.size(); ++i) {
        // Two columns, filled left to right: entry 5 goes in the right column at x 195, in row 5 /
        // 2 = 2, at 220 + 142 * 2 = 504 from the top.
        const float x = i % 2 == 0 ? -195.0f : 195.0f;
        const float top = kListTop + kListRow * static_cast<float>(i / 2);
        auto* pick =
            UiKit::MakeButton(world, _languageList, std::string("Btn_") + all[i].code, "ui/button_blue",
                              UiKit::FromTop(top, {370, UiKit::kMinTouchTarget}, x), all[i].native, 48);
        UiKit::Clicking(world, pick);
        engine::Weak<PopupSetting> self(this);
        // The code is copied into the handler, so the click does not depend on the loop or on the
        // language table.
        const std::string code = all[i].code;
        pick->onClick.Subscribe([self, code] {
            if (PopupSetting* p = self.Get()) p->PickLanguage(code);
        });
        _languageButtons.push_back({pick->GetComponent<engine::Image>(), code});
    }
    _languageList->SetActive(false);
}

// Each button's sprite is set again on every opening, so the highlight of an earlier language is
// cleared as the current one is marked.
void PopupSetting::OnClickLanguage() {
    const std::string current = nController::PlayerSettings::Language(GetWorld());
    // The shown language stands out in the list.
    for (const LanguageButton& b : _languageButtons)
        if (b.image) b.image->SetSprite(b.code == current ? "ui/button_green" : "ui/button_blue");
    ShowLanguageList(true);
}

// Switches between the rows and the list; the two are never meant to be visible together. It also
// translates the title afresh, so it has to run after a new language is stored.
void PopupSetting::ShowLanguageList(bool shown) {
    if (!_languageList) return;
    _languageList->SetActive(shown);
    // The switch sits on the hit area, whose parent is the row, so the icon and label go with it.
    for (auto* s : switches)
        if (s) s->GetNode()->GetParent()->SetActive(!shown);
    if (_languageRow) _languageRow->SetActive(!shown);
    if (_title) _title->text = engine::Tr(GetWorld(), shown ? "LANGUAGE" : "SETTINGS");
}

// Picking the current language only closes the list and causes no scene load later. Otherwise the
// language is stored first, because Relabel and the title both read the stored one. The mark stays
// set even if the player then returns to the first language.
void PopupSetting::PickLanguage(const std::string& code) {
    if (code != nController::PlayerSettings::Language(GetWorld())) {
        nController::PlayerSettings::SetLanguage(GetWorld(), code);
        _languageChanged = true;
        Relabel();
    }
    ShowLanguageList(false);  // the rows and the title come back in the language picked
}

// Translates each kept label again from its message id. If the stored code is unknown, the name on
// the language button stays as it was.
void PopupSetting::Relabel() {
    engine::World& world = GetWorld();
    for (const Label& l : _labels)
        if (l.text) l.text->text = engine::Tr(world, l.msgid);
    const engine::Language* shown = engine::Languages::Find(nController::PlayerSettings::Language(world));
    if (_languageName && shown) _languageName->text = shown->native;
}

// The reload waits until the popup is closed, so the player can try several languages and pay for
// one scene load at most. Without a change the board carries on as it was.
void PopupSetting::OnClickClose() {
    HHide();
    ShowLanguageList(false);  // the next opening shows the rows
    if (!_languageChanged) return;
    // The board, the HUD and the popups were written in the old language: the scene is made again.
    _languageChanged = false;
    GetWorld().GetScenes().LoadScene(nConfig::kGameScene);
}

}  // namespace nGame::nUI
