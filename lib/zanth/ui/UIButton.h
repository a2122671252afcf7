#pragma once
// A tap-debounced button: a click raises onClick unless the same button accepted a tap less than 0.2 s
// ago. Subclasses may override OnClick; the game's own buttons listen on onClick instead.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"

namespace lib::zanth::UI::Button {

class UIButton : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr float kClickDelay = 0.2f;
    engine::Event<> onClick;
    void OnPointerClick(const engine::PointerEventData& data) override;
    virtual void OnClick() { onClick.Invoke(); }
};

}  // namespace lib::zanth::UI::Button
