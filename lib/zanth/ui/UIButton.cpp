#include "lib/zanth/ui/UIButton.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "lib/zanth/tool/Tools.h"

namespace lib::zanth::UI::Button {

void UIButton::OnPointerClick(const engine::PointerEventData&) {
    if (Tool::Tools::CanClick(this, 0.2f)) OnClick();
}

void UIButtonScale::Start() { originalScale = GetNode()->GetLocalScale(); }

void UIButtonScale::OnPointerDown(const engine::PointerEventData&) {
    isScaling = true;
    GetWorld().GetTweens().DOScale(GetNode(), {minScale * originalScale.x, minScale * originalScale.y, 1}, scaleDuration);
}

void UIButtonScale::OnPointerUp(const engine::PointerEventData&) {
    if (!isScaling) return;
    isScaling = false;
    GetWorld().GetTweens().DOScale(GetNode(), originalScale, scaleDuration);
}

}  // namespace lib::zanth::UI::Button
