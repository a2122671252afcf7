#pragma once
// Holds its node at one world rotation whatever its parents do (a label on a swinging part).
#include "engine/core/Component.h"

namespace lib::zanth::Tool {

class StayInAngle : public engine::Component {
public:
    engine::Vec3 eulerAngle;  // degrees, world space

    void Update() override { GetNode()->SetEulerAngles(eulerAngle); }
};

}  // namespace lib::zanth::Tool
