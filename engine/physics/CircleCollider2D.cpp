#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ConvexDecomposer.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == _radius) return;
    _radius = radius;
    MarkDirty();
}

void CircleCollider2D::CollectPieces(const Affine2& toBody, std::vector<ShapePiece>& out) {
    const float scale = std::max(std::hypot(toBody.a, toBody.b), std::hypot(toBody.c, toBody.d));
    const float r = _radius * scale;
    // A circle smaller than the weld distance cannot collide meaningfully; zero scale lands here too.
    if (!std::isfinite(r) || r < ConvexDecomposer::kWeld) return;
    out.push_back({{}, toBody.Apply(GetOffset()), r});
}

}  // namespace engine
