#pragma once
// Outline simplification for polygon collider paths (the node-based Optimize lives beside it).
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class PolygonCollider2D;
}

namespace lib::zanth::Extension {

class PolygonColliderExtension {
public:
    // Ramer-Douglas-Peucker: keeps the first and last points and every point that lies farther than
    // `tolerance` from the simplified outline around it, in their original order. A tolerance that
    // is not positive, or a path of fewer than three points, comes back unchanged. When the two
    // ends of a stretch coincide (a closed path), distances are taken to that point.
    static std::vector<engine::Vec2> Simplify(const std::vector<engine::Vec2>& points, float tolerance);
    // Every path of the collider simplified in place (written back unchanged when tolerance <= 0).
    static void Optimize(engine::PolygonCollider2D* col, float tolerance);
};

}  // namespace lib::zanth::Extension
