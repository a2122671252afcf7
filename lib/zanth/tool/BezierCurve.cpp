/*
 * Evaluates a cubic Bezier curve and samples it at even steps of t.
 */
#include "lib/zanth/tool/BezierCurve.h"

#include <algorithm>

namespace lib::zanth::Tool {

engine::Vec3 BezierCurve::GetSegment(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    // The weights sum to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    return Points[0] * (u * u * u) + Points[1] * (3 * u * u * t) + Points[2] * (3 * u * t * t) +
           Points[3] * (t * t * t);
}

std::vector<engine::Vec3> BezierCurve::GetSegments(int n) const {
    std::vector<engine::Vec3> out;
    for (int i = 0; i < n; ++i) out.push_back(GetSegment(static_cast<float>(i) / static_cast<float>(n)));
    return out;
}

}  // namespace lib::zanth::Tool
