#pragma once
// Turns an outline into convex pieces Box2D accepts: ear clipping into triangles, then merging
// neighbours across their shared diagonals while the union stays convex and small enough
// (Hertel-Mehlhorn). Every piece it returns has 3..kMaxVertices corners, no corners closer than the
// weld distance and a real area, so creating a b2PolygonShape from it can never assert.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ConvexDecomposer {
public:
    static constexpr int kMaxVertices = 8;    // b2_maxPolygonVertices
    static constexpr float kWeld = 0.005f;    // corners closer than this merge (Box2D welds at half)
    static constexpr float kMinArea = 1e-5f;  // pieces thinner than this are dropped

    // Appends the convex pieces of `outline` (either winding, counter-clockwise out) to `pieces`.
    // Returns false when nothing usable is left (fewer than three distinct corners, or no area).
    static bool Decompose(std::vector<Vec2> outline, std::vector<std::vector<Vec2>>& pieces);

    // The strictly convex counter-clockwise hull of `points` after welding; empty if it has no area.
    static std::vector<Vec2> CleanHull(std::vector<Vec2> points);

private:
    static void Clean(std::vector<Vec2>& p);
    static std::vector<std::vector<int>> Triangulate(const std::vector<Vec2>& p);
    static void MergeConvex(const std::vector<Vec2>& p, std::vector<std::vector<int>>& pieces);
    static bool IsConvex(const std::vector<Vec2>& p, const std::vector<int>& idx);
};

}  // namespace engine
