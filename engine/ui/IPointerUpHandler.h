#pragma once
// Implemented by a component that wants pointer up events from the UI. The release goes to the node that
// took the press, wherever the pointer is released.
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

}  // namespace engine
