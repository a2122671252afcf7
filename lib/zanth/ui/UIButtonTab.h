#pragma once
// One tab of a tab manager: a debounced click reports this tab to its manager; activeButton is the
// "selected" look.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/IPointerClickHandler.h"

namespace lib::zanth::UI::Tab {

class UIButtonTab : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Node* activeButton = nullptr;
    std::function<void(UIButtonTab*)> onClick;  // set by the tab manager

    void OnPointerClick(const engine::PointerEventData& data) override;
    void ActiveButton(bool isActive) {
        if (activeButton) activeButton->SetActive(isActive);
    }
};

}  // namespace lib::zanth::UI::Tab
