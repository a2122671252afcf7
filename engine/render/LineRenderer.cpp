/*
 * Turns the polyline into one independent draw call per segment, working in world units and
 * leaving the final mapping to the context's worldToScreen.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/render/RenderDevice.h"

namespace engine {

void LineRenderer::Draw(RenderContext& ctx) {
    if (points.size() < 2 || width <= 0 || color.a <= 0) return;
    std::vector<Vec2> w;
    w.reserve(points.size());
    // Points are brought to world space before measuring, so width stays in world units even under
    // a scaled node; z is dropped.
    for (const Vec3& p : points) w.push_back(useWorldSpace ? p.XY() : GetNode()->TransformPoint(p).XY());
    for (size_t i = 0; i + 1 < w.size(); ++i) {
        const Vec2 a = w[i], b = w[i + 1];
        const Vec2 d = b - a;
        const float len = d.Length();
        // Coinciding neighbours have no direction, and dividing by their length would give NaN or
        // infinity.
        if (len < 1e-5f) continue;
        const Vec2 dir = d / len;
        if (sprite) {
            // Sprite units along the segment: x runs from a to b, y across it, centred on the line.
            const Vec2 mid = (a + b) * 0.5f;
            // Offset from pivot to sprite middle: pivot.x 0 with len 4 gives 2, which
            // Translate(-centre) cancels.
            const Vec2 centre{(0.5f - sprite->pivot.x) * len, (0.5f - sprite->pivot.y) * width};
            const Affine2 along{dir.x, dir.y, -dir.y, dir.x, mid.x, mid.y};
            SpriteDrawOptions opt;
            opt.size = {len, width};
            opt.sliced = sprite->IsSliced();
            ctx.device.DrawSprite(*sprite, ctx.worldToScreen * along * Affine2::Translate(-centre), color,
                                  opt);
            continue;
        }
        const Vec2 n = Vec2{-dir.y, dir.x} * (width * 0.5f);
        const Vec2 q[4] = {ctx.worldToScreen.Apply(a - n), ctx.worldToScreen.Apply(b - n),
                           ctx.worldToScreen.Apply(b + n), ctx.worldToScreen.Apply(a + n)};
        ctx.device.FillQuad(q, color);
    }
}

}  // namespace engine
