/*
 * Forwards a pointer click to onClick; with no callback set the click is dropped after the
 * CanClick check.
 */
#include "lib/zanth/ui/UIButtonTab.h"

#include "lib/zanth/tool/Tools.h"
#include "lib/zanth/ui/UIButton.h"

namespace lib::zanth::UI::Tab {

void UIButtonTab::OnPointerClick(const engine::PointerEventData&) {
    if (Tool::Tools::CanClick(this, Button::UIButton::kClickDelay) && onClick) onClick(this);
}

}  // namespace lib::zanth::UI::Tab
