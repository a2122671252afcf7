#pragma once
// Makes its UI rectangle fill its parent when asked; nothing happens on its own.
#include "engine/core/Component.h"

namespace lib::zanth::Tool {

class UiStretch : public engine::Component {
public:
    // Anchors (0, 0) to (1, 1), pivot in the middle, no offsets.
    void Stretch();
};

}  // namespace lib::zanth::Tool
