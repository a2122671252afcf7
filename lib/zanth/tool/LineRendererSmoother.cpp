/*
 * Smooth replaces the line's points with samples of one cubic curve per segment;
 * GenerateMeshCollider turns the points the line holds at that moment into collider quads. Call
 * Smooth first when the collider should match the rounded line. Both do nothing while Line is
 * null.
 */
#include "lib/zanth/tool/LineRendererSmoother.h"

#include "engine/core/World.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "lib/zanth/tool/BezierCurve.h"

namespace lib::zanth::Tool {

namespace {

// A vector of length 1e-5 or less becomes zero, so coinciding points add no direction instead of
// dividing by almost nothing.
engine::Vec3 Unit(engine::Vec3 v) {
    const float l = v.Length();
    return l > 1e-5f ? v / l : engine::Vec3{};
}

}  // namespace

void LineRendererSmoother::Smooth() {
    if (!Line) return;
    // Reads the line's current points, not InitialState, so a second call smooths the samples of
    // the first.
    const std::vector<engine::Vec3> pts = Line->points;
    const size_t n = pts.size();
    // Three points give two curves, the least the aiming step below can work with, as it reads
    // curves[1].
    if (n < 3) {
        GetWorld().GetLog().Warning(
            "LineRendererSmoother: a line needs three points or more to smooth, it has " + std::to_string(n) +
            "; left unchanged");
        return;
    }
    std::vector<BezierCurve> curves(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        const engine::Vec3 p = pts[i], prev = pts[i == 0 ? 0 : i - 1], next = pts[i + 1];
        // The sum of the incoming and outgoing directions: on a straight run t is 2 *
        // SmoothingLength long, at a right angle about 1.41 times it. At i = 0 prev equals p, so
        // only the outgoing direction counts.
        const engine::Vec3 t = (Unit(p - prev) + Unit(next - p)) * SmoothingLength;
        curves[i].Points = {p, p + t, next - t, next};
    }
    // The first curve has no corner before it: aim its second control point along the next curve.
    const engine::Vec3 d1 = Unit(curves[1].Points[3] - curves[1].Points[0]);
    const engine::Vec3 d0 = Unit(curves[0].Points[3] - curves[0].Points[0]);
    curves[0].Points[2] = curves[0].Points[3] - (d1 + d0) * SmoothingLength;
    std::vector<engine::Vec3> out;
    // A negative section count would become a huge size_t, hence the clamp to 0.
    out.reserve(static_cast<size_t>(std::max(0, SmoothingSections)) * (n - 1));
    for (const auto& c : curves)
        for (const auto& p : c.GetSegments(SmoothingSections)) out.push_back(p);
    Line->SetPositions(std::move(out));
}

void LineRendererSmoother::GenerateMeshCollider() {
    if (!Line) return;
    auto* collider = GetNode()->GetComponent<engine::PolygonCollider2D>();
    if (!collider) collider = GetNode()->AddComponent<engine::PolygonCollider2D>();
    engine::Node* line = Line->GetNode();
    auto toHere = [&](engine::Vec3 p) {
        // Local points go through the line's own node first, because the line may sit on a
        // different node from the collider.
        const engine::Vec3 world = Line->useWorldSpace ? p : line->TransformPoint(p);
        return GetNode()->InverseTransformPoint(world).XY();
    };
    std::vector<std::vector<engine::Vec2>> quads;
    const float half = Line->width * 0.5f;
    for (size_t i = 0; i + 1 < Line->points.size(); ++i) {
        const engine::Vec3 a = Line->points[i], b = Line->points[i + 1];
        const engine::Vec3 along = Unit(b - a);
        // A segment without length has no direction to offset from, so it gets no quad.
        if (along == engine::Vec3{}) continue;
        // The direction turned 90 degrees and scaled to half the width: along (1, 0) with width 2
        // gives side (0, 1).
        const engine::Vec3 side{-along.y * half, along.x * half, 0};
        quads.push_back({toHere(a - side), toHere(b - side), toHere(b + side), toHere(a + side)});
    }
    collider->SetPathCount(static_cast<int>(quads.size()));
    for (size_t i = 0; i < quads.size(); ++i) collider->SetPath(static_cast<int>(i), quads[i]);
}

}  // namespace lib::zanth::Tool
