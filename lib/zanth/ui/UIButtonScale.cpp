/*
 * Start records the node's scale, and press and release tween to a size derived from that record,
 * so repeated presses do not shrink the node further and further.
 */
#include "lib/zanth/ui/UIButtonScale.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace lib::zanth::UI::Button {

void UIButtonScale::Start() {
    originalScale = GetNode()->GetLocalScale();
}

void UIButtonScale::OnPointerDown(const engine::PointerEventData&) {
    isScaling = true;
    // With minScale 0.85, a start scale of 2 goes to 1.7.
    GetWorld().GetTweens().DOScale(GetNode(), {minScale * originalScale.x, minScale * originalScale.y, 1},
                                   scaleDuration);
}

void UIButtonScale::OnPointerUp(const engine::PointerEventData&) {
    if (!isScaling) return;
    isScaling = false;
    GetWorld().GetTweens().DOScale(GetNode(), originalScale, scaleDuration);
}

}  // namespace lib::zanth::UI::Button
