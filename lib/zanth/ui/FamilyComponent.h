#pragma once
// Authored link data between two components; it has no behaviour of its own.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace lib::zanth::UI::Tool {

class FamilyComponent : public engine::Component {
public:
    engine::Weak<engine::Component> sourceComponent;
    bool isLinking = false;
    std::string componentTag;
    engine::Weak<engine::Component> linkComponent;
};

}  // namespace lib::zanth::UI::Tool
