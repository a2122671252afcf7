/*
 * Carries a toggle click from event to redraw; InverseState must come before UpdateDisplay, which
 * reads the state afresh and would otherwise draw the old look.
 */
#include "lib/zanth/ui/UIButtonToggle.h"

#include "engine/core/World.h"

namespace lib::zanth::UI::Button {

void UIButtonToggle::OnClick() {
    onClick.Invoke();
    GetWorld().GetLog().Log("Click Toggle");
    InverseState();
    UpdateDisplay();
}

void UIButtonToggle::UpdateDisplay() {
    const bool on = GetCurrentState();
    if (activeGroup) activeGroup->SetActive(on);
    if (deactiveGroup) deactiveGroup->SetActive(!on);
}

}  // namespace lib::zanth::UI::Button
