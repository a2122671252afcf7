/*
 * Moves between panels by chaining one panel's hide to the next one's show. SwitchState pushes the
 * panel it leaves, while BackToLastState pops one and does not push the one it leaves, so there is
 * no way forward again. Both set currentUI at once, before the new panel need be visible.
 */
#include "lib/zanth/ui/UIController.h"

#include "engine/core/World.h"
#include "engine/ui/UISystem.h"

namespace lib::zanth::UI::BaseUI::Example {

void UIController::SwitchState(PanelUI* newUI) {
    if (newUI == currentUI.Get()) return;
    TransactionState(currentUI.Get(), newUI);
    // Revisits are pushed again: switching to A, B, A leaves A, B on the stack, so going back
    // shows B, then A.
    if (PanelUI* cur = currentUI.Get()) _saveLastStates.emplace_back(cur);
    currentUI = newUI;
}

void UIController::TransactionState(PanelUI* from, PanelUI* to) {
    // The callback can run long after this call, so it holds the panel weakly.
    engine::Weak<PanelUI> target(to);
    if (!from) {
        if (to) to->SShow();
        return;
    }
    from->HHide();
    from->onHideDoneFixedTransision = [target] {
        if (PanelUI* t = target.Get()) t->SShow();
    };
}

void UIController::BackToLastState() {
    // Panels destroyed since they were pushed are skipped.
    while (!_saveLastStates.empty() && !_saveLastStates.back()) _saveLastStates.pop_back();
    if (_saveLastStates.empty()) return;
    PanelUI* last = _saveLastStates.back().Get();
    _saveLastStates.pop_back();
    TransactionState(currentUI.Get(), last);
    currentUI = last;
}

void UIController::EnableTouch() {
    GetWorld().GetLog().Log("Enable Touch");
    GetWorld().GetUI().SetInputEnabled(true);
}

void UIController::DisableTouch() {
    GetWorld().GetLog().Log("Disable Touch");
    GetWorld().GetUI().SetInputEnabled(false);
}

std::vector<PanelUI*> UIController::saveLastStatesIns() const {
    std::vector<PanelUI*> out;
    for (auto it = _saveLastStates.rbegin(); it != _saveLastStates.rend(); ++it)
        if (PanelUI* p = it->Get()) out.push_back(p);
    return out;
}

}  // namespace lib::zanth::UI::BaseUI::Example
