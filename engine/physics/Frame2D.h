#pragma once
// A rigid 2D placement (position plus an angle in radians): where a physics body sits. Nodes carry a
// full 3D transform; a body only sees its world xy and its world z angle.
#include <cmath>

#include "engine/core/Affine2.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {

struct Frame2D {
    Vec2 position;
    float angle = 0;  // radians

    static Frame2D Of(const Node& node) {
        return {node.GetPosition().XY(), node.GetWorldAngleZ() * kDeg2Rad};
    }

    Vec2 ToWorld(Vec2 local) const {
        const float c = std::cos(angle), s = std::sin(angle);
        return {position.x + c * local.x - s * local.y, position.y + s * local.x + c * local.y};
    }
    Vec2 ToLocal(Vec2 world) const {
        const float c = std::cos(angle), s = std::sin(angle);
        const Vec2 d = world - position;
        return {c * d.x + s * d.y, -s * d.x + c * d.y};
    }
    // The map from world coordinates into this frame.
    Affine2 InverseAffine() const {
        const float c = std::cos(angle), s = std::sin(angle);
        return {c, -s, s, c, -(c * position.x + s * position.y), s * position.x - c * position.y};
    }
};

}  // namespace engine
