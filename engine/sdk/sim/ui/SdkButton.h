#pragma once
// A tap target of the SDK overlays: runs its action when the pointer is pressed and released on it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine::sdk {

class SdkButton : public Component, public IPointerClickHandler {
public:
    std::function<void()> onClick;
    void OnPointerClick(const PointerEventData&) override {
        auto action = onClick;  // the action may destroy this button
        if (action) action();
    }
};

}  // namespace engine::sdk
