#pragma once
// Marks a button that should click when tapped; the sound itself comes with the audio screens, so the
// click is received and ignored for now.
#include "engine/core/Component.h"
#include "engine/ui/IPointerClickHandler.h"

namespace lib::zanth::UI::Button {

class UIButtonClickSound : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(const engine::PointerEventData&) override {}
};

}  // namespace lib::zanth::UI::Button
