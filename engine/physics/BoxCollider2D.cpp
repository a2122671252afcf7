/*
 * Hands the collider base a rectangle as one polygon piece, or none when it has no area.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/physics/ConvexDecomposer.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == _size) return;
    _size = size;
    MarkDirty();
}

void BoxCollider2D::CollectPieces(const Affine2& toBody, std::vector<ShapePiece>& out) {
    const Vec2 h{std::fabs(_size.x) * 0.5f, std::fabs(_size.y) * 0.5f};
    const Vec2 o = GetOffset();
    // Corners are mapped before the hull is taken, so a mirroring scale still yields
    // counter-clockwise order.
    auto hull =
        ConvexDecomposer::CleanHull({toBody.Apply(o + Vec2{-h.x, -h.y}), toBody.Apply(o + Vec2{h.x, -h.y}),
                                     toBody.Apply(o + Vec2{h.x, h.y}), toBody.Apply(o + Vec2{-h.x, h.y})});
    if (!hull.empty()) out.push_back({std::move(hull), {}, 0});
}

}  // namespace engine
