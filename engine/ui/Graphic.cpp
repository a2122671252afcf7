/*
 * Reduces a graphic's node transform and rect to the data a hit test reads, and to the matrix used
 * for drawing.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::HitArea Graphic::GetHitArea() const {
    HitArea area;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return area;
    area.m = Affine2::FromMat4(GetNode()->GetLocalToWorld());
    // HitArea::Contains divides by this determinant, so a near-zero one has to leave any false.
    area.det = area.m.a * area.m.d - area.m.b * area.m.c;
    if (std::fabs(area.det) < 1e-9f) return area;  // scaled to nothing: nothing to hit
    area.rect = rt->GetRect();
    area.any = true;
    return area;
}

Affine2 Graphic::ToScreen(const UIDrawContext& context) const {
    return context.canvasToScreen * Affine2::FromMat4(GetNode()->GetLocalToWorld());
}

}  // namespace engine
