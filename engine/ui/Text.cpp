#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

std::string Text::NormalizeLineBreaks(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool Text::ComputePlacement(const UIDrawContext& context, TextStyle& style, Affine2& toScreen,
                            Vec2& boxPixels, float& pixelsPerUnit) const {
    auto* rt = GetComponent<RectTransform>();
    const RectTransform::Rect r = rt ? rt->GetRect() : RectTransform::Rect{};
    const Affine2 m = ToScreen(context);
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    const float sy = std::sqrt(m.c * m.c + m.d * m.d);
    if (sx < 1e-6f || sy < 1e-6f) return false;
    const Vec2 centre = m.Apply(r.Center());
    toScreen = {m.a / sx, m.b / sx, m.c / sy, m.d / sy, centre.x, centre.y};
    boxPixels = {r.size.x * sx, r.size.y * sy};
    pixelsPerUnit = sy;
    style.fontSize = fontSize * sy;
    style.color = color;
    style.color.a *= context.alpha;
    style.outline = outline;
    style.outlineColor = outlineColor;
    style.outlineColor.a *= context.alpha;
    style.outlineWidth = outlineWidth * sy;
    style.align = alignment;
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    return style.fontSize > 0;
}

void Text::Draw(const UIDrawContext& context) {
    if (text.empty()) return;
    TextStyle style;
    Affine2 toScreen;
    Vec2 box;
    float ppu = 1;
    if (!ComputePlacement(context, style, toScreen, box, ppu) || style.color.a <= 0) return;
    const std::string shown = NormalizeLineBreaks(text);
    if (bestFit && box.x > 0 && box.y > 0) {
        const float minPx = std::max(1.0f, bestFitMinSize * ppu);
        for (int i = 0; i < 64 && style.fontSize > minPx; ++i) {
            const Vec2 need = context.device.MeasureText(shown, style, wrap ? box.x : 0);
            if (need.x <= box.x && need.y <= box.y) break;
            const float scale = std::min(box.x / std::max(need.x, 1.0f), box.y / std::max(need.y, 1.0f));
            style.fontSize = std::max(minPx, std::min(style.fontSize - 1, style.fontSize * scale));
            style.outlineWidth = outlineWidth * style.fontSize / fontSize;
        }
    }
    context.device.DrawText(shown, style, toScreen, box);
    _drawnPass = context.pass;
    _drawnFontSize = style.fontSize;
}

}  // namespace engine
