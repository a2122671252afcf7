#pragma once
// Marks a button that clicks when tapped: the library's click sound, played through the world's audio.
#include "engine/core/Component.h"
#include "engine/ui/IPointerClickHandler.h"

namespace lib::zanth::UI::Button {

class UIButtonClickSound : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr const char* kSound = "click";
    void OnPointerClick(const engine::PointerEventData&) override;
};

}  // namespace lib::zanth::UI::Button
