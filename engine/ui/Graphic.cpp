/*
 * Carries points between canvas space and a graphic's own space: inward through the inverse matrix
 * to test a hit, outward to the surface to draw.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

bool Graphic::HitTest(Vec2 canvasPoint) const {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return false;
    const Affine2 m = Affine2::FromMat4(GetNode()->GetLocalToWorld());
    const float det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-9f) return false;  // scaled to nothing: nothing to hit
    const Vec2 p{canvasPoint.x - m.tx, canvasPoint.y - m.ty};
    // Inverts the matrix by hand: at scale 2, unrotated, an offset of 10 becomes 5.
    const Vec2 local{(m.d * p.x - m.c * p.y) / det, (-m.b * p.x + m.a * p.y) / det};
    return rt->GetRect().Contains(local);
}

Affine2 Graphic::ToScreen(const UIDrawContext& context) const {
    return context.canvasToScreen * Affine2::FromMat4(GetNode()->GetLocalToWorld());
}

}  // namespace engine
