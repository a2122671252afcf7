#pragma once
// A cubic Bezier curve: start, two control points, end.
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace lib::zanth::Tool {

class BezierCurve {
public:
    std::array<engine::Vec3, 4> Points{};

    // The point at t, t clamped to [0, 1].
    engine::Vec3 GetSegment(float t) const;
    // n points at t = i / n for i = 0 .. n - 1: the end point itself is left for the next curve.
    std::vector<engine::Vec3> GetSegments(int n) const;
};

}  // namespace lib::zanth::Tool
