#pragma once
// A collider made of closed outlines ("paths") in the node's local units. Each path may be concave;
// it is split into convex pieces Box2D can hold. Empty paths add nothing; a path without area
// (fewer than three distinct corners, or all on one line) is skipped with one warning.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    int GetPathCount() const { return static_cast<int>(_paths.size()); }
    // Grows with empty paths or drops the last ones.
    void SetPathCount(int count);
    // Empty for an index out of range.
    const std::vector<Vec2>& GetPath(int index) const;
    // An index out of range is an error and changes nothing.
    void SetPath(int index, std::vector<Vec2> points);

protected:
    void CollectPieces(const Affine2& toBody, std::vector<ShapePiece>& out) override;

private:
    std::vector<std::vector<Vec2>> _paths;
    std::vector<bool> _warned;  // per path: the skip warning was given for its current points
};

}  // namespace engine
