#pragma once
// Marks a node the scene editor should not pick with the mouse; it does nothing in play.
#include "engine/core/Component.h"

namespace lib::zanth::Tool {

class DisablePicking : public engine::Component {};

}  // namespace lib::zanth::Tool
