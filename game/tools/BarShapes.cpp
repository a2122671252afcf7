/*
 * Holds the table of bars and the plane geometry that lays them out. The constructor joins each
 * table entry to the outline its sprite carries, and the layout code then looks shapes up by
 * length or kind. Outlines are lists of convex pieces, so the geometry works piece by piece and
 * combines the results. SignedDistance pairs an inside test with an edge distance, while Gap rules
 * out overlap before it measures.
 */
#include "game/tools/BarShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/SpriteRegistry.h"

namespace nGame::nTools {

using engine::Vec2;

namespace {

struct Known {
    const char* sprite;
    BarKind kind;
    float length;
    // Order matters: for a partly filled bar the layout keeps the first two holes of a square or
    // cross, which must be opposite, and drops the first of an L (its corner) or the third of a T.
    std::vector<Vec2> holes;
    int mirrorAxis;
    int selfTurn;
};

// The screw places of the shaped bars sit on the middle lines of their arms, a little in from the ends,
// where the hole shows whole.
const std::vector<Known>& KnownBars() {
    static const std::vector<Known> kKnown = {
        {"board/bar_2", BarKind::Straight, 2, {}, 0, 180},
        {"board/bar_3", BarKind::Straight, 3, {}, 0, 180},
        {"board/bar_4", BarKind::Straight, 4, {}, 0, 180},
        {"board/bar_5", BarKind::Straight, 5, {}, 0, 180},
        {"board/bar_6", BarKind::Straight, 6, {}, 0, 180},
        {"board/bar_7", BarKind::Straight, 7, {}, 0, 180},
        {"board/bar_square",
         BarKind::Square,
         0,
         {{-0.7f, -0.7f}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}},
         0,
         90},
        {"board/bar_round", BarKind::Round, 0, {{-0.65f, 0}, {0.65f, 0}}, 0, 180},
        {"board/bar_cross", BarKind::Cross, 0, {{-1.15f, 0}, {1.15f, 0}, {0, 1.15f}, {0, -1.15f}}, 0, 90},
        {"board/bar_L", BarKind::L, 0, {{-0.95f, -0.95f}, {0.95f, -0.95f}, {-0.95f, 0.95f}}, 45, 360},
        {"board/bar_T", BarKind::T, 0, {{-1.15f, 0.75f}, {1.15f, 0.75f}, {0, -0.75f}}, 90, 360},
    };
    return kKnown;
}

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a - o).Cross(b - o);
}

// The point must lie on the same side of every edge, so either winding works but the polygon has
// to be convex. A point on an edge gives 0 there and counts as inside.
bool Inside(const Polygon& poly, Vec2 p) {
    bool pos = false, neg = false;
    for (size_t i = 0; i < poly.size(); ++i) {
        const float c = Cross(poly[i], poly[(i + 1) % poly.size()], p);
        pos = pos || c > 0;
        neg = neg || c < 0;
    }
    return !(pos && neg);
}

float SegmentDistance(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 ab = b - a;
    const float len2 = ab.Dot(ab);
    // Clamping keeps the nearest point on the segment: from (0,0) to (4,0), p = (6,0) gives t =
    // 1.5, cut to 1, so the distance is 2. A zero-length segment takes t = 0 instead of dividing
    // by zero.
    const float t = len2 > 0 ? std::clamp((p - a).Dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Vec2::Distance(a + ab * t, p);
}

// Unsigned, so it reads the same on both sides of an edge; the caller has to know which side it is
// on.
float EdgeDistance(const Polygon& poly, Vec2 p) {
    float d = std::numeric_limits<float>::max();
    for (size_t i = 0; i < poly.size(); ++i)
        d = std::min(d, SegmentDistance(poly[i], poly[(i + 1) % poly.size()], p));
    return d;
}

// Separating-axis test of two convex polygons.
bool Overlap(const Polygon& a, const Polygon& b) {
    for (const Polygon* poly : {&a, &b})
        for (size_t i = 0; i < poly->size(); ++i) {
            const Vec2 e = (*poly)[(i + 1) % poly->size()] - (*poly)[i];
            // Left unnormalised because projections are compared with each other, not used as
            // lengths.
            const Vec2 axis{-e.y, e.x};
            float minA = std::numeric_limits<float>::max(), maxA = -minA, minB = minA, maxB = -minA;
            for (Vec2 v : a) minA = std::min(minA, axis.Dot(v)), maxA = std::max(maxA, axis.Dot(v));
            for (Vec2 v : b) minB = std::min(minB, axis.Dot(v)), maxB = std::max(maxB, axis.Dot(v));
            // Strict comparisons make polygons that just touch count as overlapping.
            if (maxA < minB || maxB < minA) return false;
        }
    return true;
}

}  // namespace

BarShapes::BarShapes(const engine::SpriteRegistry& sprites) {
    for (const Known& k : KnownBars()) {
        const engine::Sprite* sprite = sprites.Get(k.sprite);
        // A bar without an outline would pass every Gap check, so it is dropped here and lookups
        // for it give null.
        if (!sprite || sprite->physicsShapes.empty()) continue;
        BarShape shape;
        shape.sprite = k.sprite;
        shape.kind = k.kind;
        shape.length = k.length;
        shape.holes = k.holes;
        shape.mirrorAxis = k.mirrorAxis;
        shape.selfTurn = k.selfTurn;
        shape.outline = sprite->physicsShapes;
        _shapes.push_back(std::move(shape));
    }
}

// The pointer refers into _shapes, and placed bars keep it, so this object must outlive them.
const BarShape* BarShapes::Straight(int length) const {
    for (const auto& s : _shapes)
        if (s.kind == BarKind::Straight && static_cast<int>(s.length) == length) return &s;
    return nullptr;
}

const BarShape* BarShapes::Of(BarKind kind) const {
    for (const auto& s : _shapes)
        if (s.kind == kind) return &s;
    return nullptr;
}

Vec2 Turn(Vec2 p, int degrees) {
    constexpr float h = 0.70710678f;
    // Brings negative angles into 0..359, so -45 becomes 315. Quarter turns just swap and negate
    // coordinates, which adds no rounding.
    switch (((degrees % 360) + 360) % 360) {
        case 0:
            return p;
        case 45:
            return {h * (p.x - p.y), h * (p.x + p.y)};
        case 90:
            return {-p.y, p.x};
        case 135:
            return {-h * (p.x + p.y), h * (p.x - p.y)};
        case 180:
            return {-p.x, -p.y};
        case 225:
            return {h * (p.y - p.x), -h * (p.x + p.y)};
        case 270:
            return {p.y, -p.x};
        case 315:
            return {h * (p.x + p.y), h * (p.y - p.x)};
        default: {
            const double r = degrees * M_PI / 180.0;
            return {static_cast<float>(p.x * std::cos(r) - p.y * std::sin(r)),
                    static_cast<float>(p.x * std::sin(r) + p.y * std::cos(r))};
        }
    }
}

float SignedDistance(const std::vector<Polygon>& shape, Vec2 p) {
    float outside = std::numeric_limits<float>::max();
    float deepest = 0;
    bool inside = false;
    for (const Polygon& poly : shape) {
        const float d = EdgeDistance(poly, p);
        if (Inside(poly, p)) {
            inside = true;
            // Where pieces overlap the deepest reading wins: depths 0.1 and 0.4 give -0.4.
            deepest = std::max(deepest, d);
        } else {
            outside = std::min(outside, d);
        }
    }
    return inside ? -deepest : outside;
}

float Gap(const std::vector<Polygon>& a, const std::vector<Polygon>& b) {
    float gap = std::numeric_limits<float>::max();
    for (const Polygon& pa : a)
        for (const Polygon& pb : b) {
            // Must come first: crossing bars can have all their corners well away from each
            // other's edges.
            if (Overlap(pa, pb)) return 0;
            // The shortest gap between separate convex polygons always has a corner at one end, so
            // testing corners both ways is enough.
            for (Vec2 v : pa) gap = std::min(gap, EdgeDistance(pb, v));
            for (Vec2 v : pb) gap = std::min(gap, EdgeDistance(pa, v));
        }
    return gap;
}

}  // namespace nGame::nTools
