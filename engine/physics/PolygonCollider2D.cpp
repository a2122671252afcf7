/*
 * Stores outlines and, when the shapes are collected, turns each one into convex pieces in the
 * body's frame. Edits only change the stored points and mark the collider dirty. _warned runs
 * parallel to _paths, so both must be resized together.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/ConvexDecomposer.h"

namespace engine {

void PolygonCollider2D::SetPathCount(int count) {
    const size_t n = static_cast<size_t>(std::max(0, count));
    if (n == _paths.size()) return;
    _paths.resize(n);
    _warned.resize(n, false);
    MarkDirty();
}

const std::vector<Vec2>& PolygonCollider2D::GetPath(int index) const {
    static const std::vector<Vec2> kEmpty;
    return index >= 0 && index < GetPathCount() ? _paths[static_cast<size_t>(index)] : kEmpty;
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    if (index < 0 || index >= GetPathCount()) {
        if (HasWorld())
            GetWorld().GetLog().Error("PolygonCollider2D on '" + GetName() + "': path index " +
                                      std::to_string(index) + " is out of range (path count " +
                                      std::to_string(GetPathCount()) + ")");
        return;
    }
    _paths[static_cast<size_t>(index)] = std::move(points);
    // New points deserve a new warning if they also turn out to have no area.
    _warned[static_cast<size_t>(index)] = false;
    MarkDirty();
}

void PolygonCollider2D::CollectPieces(const Affine2& toBody, std::vector<ShapePiece>& out) {
    std::vector<std::vector<Vec2>> convex;
    for (size_t i = 0; i < _paths.size(); ++i) {
        if (_paths[i].empty()) continue;
        std::vector<Vec2> mapped;
        mapped.reserve(_paths[i].size());
        // The offset is in the node's local units, so it is added before the transform; added
        // afterwards it would miss the node's rotation and scale.
        for (Vec2 p : _paths[i]) mapped.push_back(toBody.Apply(p + GetOffset()));
        convex.clear();
        if (!ConvexDecomposer::Decompose(std::move(mapped), convex)) {
            if (!_warned[i])
                Warn("PolygonCollider2D on '" + GetName() + "': path " + std::to_string(i) +
                     " has no area and was skipped");
            _warned[i] = true;
            // One bad path does not stop the rest from adding their pieces.
            continue;
        }
        for (auto& piece : convex) out.push_back({std::move(piece), {}, 0});
    }
}

}  // namespace engine
