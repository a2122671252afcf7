/*
 * Polls Escape once per update, and a press takes the first outcome that applies: a screen overlay
 * swallows it, the topmost shown popup answers it, or the pause menu opens if a round is being
 * played. Press asks TopmostShown for the popup and runs the action held by its PopupBack; Menu
 * supplies the pause menu.
 */
#include "game/ui/BackKey.h"

#include <limits>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/controller/GameLogic.h"
#include "game/ui/PopupBack.h"
#include "game/ui/PopupPauseMenu.h"
#include "lib/zanth/ui/PopupUI.h"

namespace nGame::nUI {

using lib::zanth::UI::BaseUI::PopupBase;

void BackKey::Update() {
    if (GetWorld().GetInput().GetKeyDown(engine::KeyCode::Escape)) Press();
}

PopupBase* BackKey::TopmostShown() {
    // Canvases draw by sorting order, and within one canvas later nodes draw over earlier ones: the
    // search visits nodes in that order, so the last shown panel of the highest canvas is on top.
    PopupBase* top = nullptr;
    int topOrder = std::numeric_limits<int>::min();
    for (PopupBase* p : GetWorld().FindObjectsOfType<PopupBase>()) {
        if (!p->IsShow()) continue;
        const auto* canvas = p->GetNode()->GetComponentInParent<engine::Canvas>();
        const int order = canvas ? canvas->sortingOrder : 0;
        // Equal orders go to the later visit: orders 10, 20, 20 pick the third. A panel outside
        // any canvas counts as order 0.
        if (order >= topOrder) {
            top = p;
            topOrder = order;
        }
    }
    return top;
}

void BackKey::Press() {
    engine::World& world = GetWorld();
    const engine::Screen& screen = world.GetScreen();
    const engine::Vec2 centre{static_cast<float>(screen.width) * 0.5f,
                              static_cast<float>(screen.height) * 0.5f};
    if (world.GetUI().BlocksGameInputAt(centre)) return;
    if (PopupBase* top = TopmostShown()) {
        if (auto* back = top->GetNode()->GetComponent<PopupBack>(); back && back->onBack) back->onBack();
        // Also reached when the popup has no action, so the pause menu never opens over a shown
        // popup.
        return;
    }
    auto* logic = nController::GameLogic::gInstance(world);
    if (!logic || logic->IsPause() || logic->GetRoundState() != nController::RoundState::Playing) return;
    if (PopupPauseMenu* menu = Menu()) menu->SShow();
}

PopupPauseMenu* BackKey::Menu() {
    if (PopupPauseMenu* menu = PopupPauseMenu::gInstance(GetWorld())) return menu;
    // With makeMenu unset this gives null, and Press then does nothing.
    return makeMenu ? makeMenu() : nullptr;
}

}  // namespace nGame::nUI
