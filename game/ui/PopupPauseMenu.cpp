/*
 * Builds the pause popup and connects its three buttons and the back key to their handlers. Build
 * makes the shell and the buttons once, and each SShow then works out which buttons are visible,
 * restacks them and resizes the card before the base class opens the popup. Resume and back both
 * end in OnClickResume, settings hands over to the openSettings callback, and quit goes to the
 * world's services.
 */
#include "game/ui/PopupPauseMenu.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRect.h"
#include "game/ui/PopupBack.h"
#include "game/ui/UiKit.h"
#include "lib/zanth/ui/UIButton.h"

namespace nGame::nUI {

using engine::UIRect;

namespace {
constexpr float kRow = 180;         // from one button's centre to the next
constexpr float kTitleRoom = 250;   // the card's height above and below the buttons
constexpr float kBelowTitle = 275;  // from the card's top to the first button's centre, under the ribbon
}  // namespace

// The layout is redone on each opening because openSettings is assigned from outside after Build.
// The settings button's active state must be set first, since the loop below gathers only active
// buttons.
void PopupPauseMenu::SShow() {
    // The buttons shown stand evenly in a card that fits them.
    if (btnSettings) btnSettings->SetActive(static_cast<bool>(openSettings));
    std::vector<engine::Node*> shown;
    for (engine::Node* b : {btnResume, btnSettings, btnQuit})
        if (b && b->IsActiveSelf()) shown.push_back(b);
    // Three buttons give 180 * 3 + 250 = 790, so the first centre is at 395 - 275 = 120 and the
    // others at -60 and -240. Without settings the height is 610 and the centres are 30 and -150.
    // The positions count from the card's middle, hence the half height.
    const float height = kRow * static_cast<float>(shown.size()) + kTitleRoom;
    const float first = height * 0.5f - kBelowTitle;
    for (size_t i = 0; i < shown.size(); ++i)
        if (auto* r = shown[i]->GetComponent<engine::RectTransform>())
            r->SetAnchoredPosition({0, first - kRow * static_cast<float>(i)});
    if (auto* r = card ? card->GetComponent<engine::RectTransform>() : nullptr)
        r->SetSize({r->GetSizeDelta().x, height});
    // The base call comes last, so the popup opens with its final size and positions.
    PopupUI::SShow();
}

// Hides this menu before calling out, so the two popups are not open together. An empty
// std::function would throw when called, hence the early return.
void PopupPauseMenu::OnClickSettings() {
    if (!openSettings) return;
    HHide();
    openSettings();
}

void PopupPauseMenu::OnClickQuit() {
    GetWorld().GetServices().RequestQuit();
}

PopupPauseMenu* PopupPauseMenu::Build(engine::World& world, engine::Node* canvasNode) {
    PopupShell shell =
        UiKit::MakePopupShell(world, canvasNode, "PopupPauseMenu", {820, 840}, engine::Tr(world, "PAUSED"));
    auto* resume = UiKit::MakeButton(world, shell.card, "BtnResume", "ui/button_green",
                                     UIRect::Centered({0, 150}, {560, 150}), engine::Tr(world, "RESUME"), 66);
    auto* settings =
        UiKit::MakeButton(world, shell.card, "BtnSettings", "ui/button_blue",
                          UIRect::Centered({0, -30}, {560, 150}), engine::Tr(world, "SETTINGS"), 66);
    auto* quit = UiKit::MakeButton(world, shell.card, "BtnQuit", "ui/button_red",
                                   UIRect::Centered({0, -210}, {560, 150}), engine::Tr(world, "QUIT"), 66);
    // The component is added after the buttons exist, then receives their nodes. The positions
    // given above serve only until SShow replaces them.
    auto* popup = shell.root->AddComponent<PopupPauseMenu>();
    popup->btnResume = resume->GetNode();
    popup->btnSettings = settings->GetNode();
    popup->btnQuit = quit->GetNode();
    popup->card = shell.card;
    engine::Weak<PopupPauseMenu> weak(popup);
    // The subscriptions hold a weak reference, so a click that arrives after the popup is gone
    // does nothing.
    const auto bind = [weak](lib::zanth::UI::Button::UIButton* button, void (PopupPauseMenu::*handler)()) {
        button->onClick.Subscribe([weak, handler] {
            if (PopupPauseMenu* p = weak.Get()) (p->*handler)();
        });
    };
    bind(resume, &PopupPauseMenu::OnClickResume);
    bind(settings, &PopupPauseMenu::OnClickSettings);
    bind(quit, &PopupPauseMenu::OnClickQuit);
    PopupBack::Add(shell.root, [weak] {
        if (PopupPauseMenu* p = weak.Get()) p->OnClickResume();
    });
    return popup;
}

}  // namespace nGame::nUI
