#include "engine/render/TextRenderer.h"

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"

namespace engine {

void TextRenderer::Draw(RenderContext& ctx) {
    if (text.empty() || color.a <= 0) return;
    const Affine2 m = LocalToScreen(ctx);
    // The device lays text out in surface pixels: take the node's scale out of the placement.
    const float s = Vec2{m.a, m.b}.Length();
    if (s < 1e-6f) return;
    TextStyle style;
    style.fontSize = fontSize * s;
    style.color = color;
    style.outline = outline;
    style.outlineColor = outlineColor;
    style.outlineWidth = outlineWidth * s;
    style.align = alignment;
    style.wrap = boxSize.x > 0;
    style.language = Translations::Code(GetWorld());  // which face draws shared CJK characters
    ctx.device.DrawText(text, style, m * Affine2::Scale(1 / s, 1 / s), boxSize * s);
}

}  // namespace engine
