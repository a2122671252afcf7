#pragma once
// Implemented by a component that wants pointer click events from the UI: a press and a release that both
// land on the same click handler node (or on its children without a click handler of their own).
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine
