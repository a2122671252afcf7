/*
 * OnPointerClick asks the shared tap guard first; a refused tap does not reach OnClick.
 */
#include "lib/zanth/ui/UIButton.h"

#include "lib/zanth/tool/Tools.h"

namespace lib::zanth::UI::Button {

void UIButton::OnPointerClick(const engine::PointerEventData&) {
    if (Tool::Tools::CanClick(this, kClickDelay)) OnClick();
}

}  // namespace lib::zanth::UI::Button
