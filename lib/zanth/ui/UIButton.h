#pragma once
// A tap-debounced button: a click raises onClick unless the same button accepted a tap less than
// 0.2 s ago. Press feedback scales the node down while held.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace lib::zanth::UI::Button {

class UIButton : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Event<> onClick;
    void OnPointerClick(const engine::PointerEventData& data) override;
    virtual void OnClick() { onClick.Invoke(); }
};

// Press feedback by size: down to minScale of the original while pressed.
class UIButtonScale : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    float minScale = 0.85f;
    float scaleDuration = 0.15f;
    engine::Vec3 originalScale{1, 1, 1};
    bool isScaling = false;
    void Start() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
};

}  // namespace lib::zanth::UI::Button
