#pragma once
// Grows (or shrinks) its node by scaleRatio when it is created on a tablet.
#include "engine/core/Component.h"

namespace lib::zanth::Tool {

class ScaleOnIpadDevice : public engine::Component {
public:
    float scaleRatio = 1;

    void Awake() override;
};

}  // namespace lib::zanth::Tool
