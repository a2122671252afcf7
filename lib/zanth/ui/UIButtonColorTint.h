#pragma once
// Press feedback by colour: the node's image darkens to 80 % (fully opaque) while held and returns to
// the colour it had at start on release. A release without a press on this component does nothing.
#include "engine/core/Component.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {
class Image;
}

namespace lib::zanth::UI::Button {

class UIButtonColorTint : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
public:
    float minScale = 0.85f;  // kept for authored data; the tint does not scale
    float scaleDuration = 0.15f;
    engine::Color originColor;
    engine::Color targetColor;
    bool isScaling = false;

    void Awake() override;
    void Start() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

private:
    engine::Image* _image = nullptr;
};

}  // namespace lib::zanth::UI::Button
