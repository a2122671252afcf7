#pragma once
// Press feedback by size: the node shrinks to minScale of its start scale while held (z goes to exactly
// 1) and springs back on release. A release without a press on this component does nothing.
#include "engine/core/Component.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace lib::zanth::UI::Button {

class UIButtonScale : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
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
