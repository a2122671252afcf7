#pragma once
// Rounds a polyline: every corner becomes a cubic curve sampled into SmoothingSections points per
// segment. GenerateMeshCollider gives the line a collider of its own shape; our engine has no meshes,
// so the "mesh" is a polygon collider with one quad per segment of the drawn line.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class LineRenderer;
}

namespace lib::zanth::Tool {

class LineRendererSmoother : public engine::Component {
public:
    engine::LineRenderer* Line = nullptr;
    std::vector<engine::Vec3> InitialState{engine::Vec3{}};  // the authored points before smoothing
    float SmoothingLength = 2;
    int SmoothingSections = 10;

    // Needs three points or more; with fewer it leaves the line as it is and warns.
    void Smooth();
    // The line's outline as the node's polygon collider (added when missing), in the node's own space.
    void GenerateMeshCollider();
};

}  // namespace lib::zanth::Tool
