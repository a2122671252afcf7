#pragma once
// Raises onEnabled every time the component becomes enabled.
#include <functional>

#include "engine/core/Component.h"

namespace lib::zanth::UI {

class PushEventWhenEnabled : public engine::Component {
public:
    std::function<void()> onEnabled;
    void OnEnable() override {
        if (onEnabled) onEnabled();
    }
};

}  // namespace lib::zanth::UI
