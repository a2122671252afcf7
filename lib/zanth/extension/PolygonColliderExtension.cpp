/*
 * Thins polygon collider outlines by dropping points that stay close to the line between their
 * kept neighbours. Optimize copies the collider's paths out, runs each through Simplify and writes
 * it back under its own index. Simplify splits a path at its farthest point, again and again,
 * until no stretch strays beyond the tolerance.
 */
#include "lib/zanth/extension/PolygonColliderExtension.h"

#include <cmath>
#include <utility>

#include "engine/physics/PolygonCollider2D.h"

namespace lib::zanth::Extension {

namespace {

// Distance from p to the line through a and b, or to a when a and b are the same point.
float DistanceToLine(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 ab = b - a;
    const float len = ab.Length();
    if (len == 0.0f) return engine::Vec2::Distance(p, a);
    // The cross product is base times height: a (0,0), b (4,0), p (1,3) gives 12 / 4 = 3.
    return std::fabs(ab.Cross(p - a)) / len;
}

}  // namespace

std::vector<engine::Vec2> PolygonColliderExtension::Simplify(const std::vector<engine::Vec2>& points,
                                                             float tolerance) {
    const size_t n = points.size();
    // Written as a negation so that a NaN tolerance also returns the points unchanged.
    if (!(tolerance > 0.0f) || n < 3) return points;

    std::vector<char> keep(n, 0);
    keep.front() = keep.back() = 1;
    // An explicit stack: long outlines must not run the call stack out.
    std::vector<std::pair<size_t, size_t>> todo{{0, n - 1}};
    while (!todo.empty()) {
        const auto [first, last] = todo.back();
        todo.pop_back();
        if (last <= first + 1) continue;
        float maxDist = 0.0f;
        size_t index = first;
        for (size_t i = first + 1; i < last; ++i) {
            const float d = DistanceToLine(points[i], points[first], points[last]);
            if (d > maxDist) {
                maxDist = d;
                index = i;
            }
        }
        // A point exactly at the tolerance is dropped. A split index lies strictly between first
        // and last, so both halves are shorter and the loop ends.
        if (maxDist > tolerance) {
            keep[index] = 1;
            todo.push_back({first, index});
            todo.push_back({index, last});
        }
    }

    std::vector<engine::Vec2> out;
    for (size_t i = 0; i < n; ++i)
        if (keep[i]) out.push_back(points[i]);
    return out;
}

void PolygonColliderExtension::Optimize(engine::PolygonCollider2D* col, float tolerance) {
    if (!col) return;
    std::vector<std::vector<engine::Vec2>> paths;
    for (int i = 0; i < col->GetPathCount(); ++i) paths.push_back(col->GetPath(i));
    for (size_t i = 0; i < paths.size(); ++i)
        col->SetPath(static_cast<int>(i), tolerance <= 0 ? paths[i] : Simplify(paths[i], tolerance));
}

}  // namespace lib::zanth::Extension
