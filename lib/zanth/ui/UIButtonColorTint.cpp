/*
 * Start records the image's colour and a darker copy, and the pointer handlers tween towards one
 * or the other; without an image no tween starts.
 */
#include "lib/zanth/ui/UIButtonColorTint.h"

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace lib::zanth::UI::Button {

void UIButtonColorTint::Awake() {
    _image = GetComponent<engine::Image>();
}

void UIButtonColorTint::Start() {
    if (!_image) return;
    originColor = _image->color;
    // An origin of (1, 0.5, 0) gives a target of (0.8, 0.4, 0).
    targetColor = engine::Color(0.8f * originColor.r, 0.8f * originColor.g, 0.8f * originColor.b, 1);
}

void UIButtonColorTint::OnPointerDown(const engine::PointerEventData&) {
    isScaling = true;
    if (_image) GetWorld().GetTweens().DOColor(_image, targetColor, scaleDuration);
}

void UIButtonColorTint::OnPointerUp(const engine::PointerEventData&) {
    if (!isScaling) return;
    isScaling = false;
    // Aims at the recorded colour, not the current one, so a release halfway through the darkening
    // still ends at the original.
    if (_image) GetWorld().GetTweens().DOColor(_image, originColor, scaleDuration);
}

}  // namespace lib::zanth::UI::Button
