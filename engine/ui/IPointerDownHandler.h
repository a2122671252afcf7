#pragma once
// Implemented by a component that wants pointer down events from the UI. The event goes to the first
// node, from the graphic under the pointer upward, that carries a component implementing this interface.
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

}  // namespace engine
