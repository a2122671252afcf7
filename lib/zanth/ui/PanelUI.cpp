/*
 * SShow and HHide flip _isShow, stop the opposite tweens and play their own; the end callbacks
 * raise the done hooks, and a finished hide switches the content off. A call that asks for the
 * current state is ignored. InitTween must run first, since it finds the content and binds both
 * tween groups to the node.
 */
#include "lib/zanth/ui/PanelUI.h"

namespace lib::zanth::UI::BaseUI {

void PanelUI::InitTween() {
    panelGroup = GetNode()->GetChild(0);
    tmShow.InitTween(GetNode(), SHOW_TWEEN_ID);
    tmHide.InitTween(GetNode(), HIDE_TWEEN_ID);
}

void PanelUI::SShow() {
    if (_isShow) return;
    EnablePanel();
    _isShow = true;
    tmHide.StopAllTween();
    // The weak reference makes a callback that comes after the panel's destruction do nothing.
    tmShow.Play([self = engine::Weak<PanelUI>(this)] {
        if (auto* p = self.Get()) p->OnShowDone();
    });
    if (onShow) onShow();
}

void PanelUI::HHide() {
    if (!_isShow) return;
    // Cleared before the hooks run, so a hook sees IsShow false and a nested HHide returns at
    // once.
    _isShow = false;
    tmShow.StopAllTween();
    tmHide.Play([self = engine::Weak<PanelUI>(this)] {
        if (auto* p = self.Get()) p->OnHideDone();
    });
    if (onHide) onHide();
    if (HasWorld())
        if (auto hook = onPanelHide(GetWorld())) hook();
}

void PanelUI::OnShowDone() {
    if (onShowDoneFixedTransition) onShowDoneFixedTransition();
    if (onShowDone) onShowDone();
}

void PanelUI::OnHideDone() {
    if (onHideDoneFixedTransision) onHideDoneFixedTransision();
    if (onHideDone) onHideDone();
    // Last, so both hooks run before the content is switched off.
    DisablePanel();
}

void PanelUI::EnablePanel() {
    if (panelGroup) panelGroup->SetActive(true);
}

void PanelUI::DisablePanel() {
    if (panelGroup) panelGroup->SetActive(false);
}

}  // namespace lib::zanth::UI::BaseUI
