/*
 * Draws a string into its node's rect, shrinking or wrapping it when it is too large.
 * ComputePlacement takes the scale out of the node's matrix and puts it into the font size and the
 * box, so text is measured in the pixels it is drawn at. Fit then chooses size and wrapping by
 * measuring, and keeps its last result in _memo so that an unchanged label is not measured again.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::string Text::NormalizeLineBreaks(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Both "\r\n" and a lone "\r" become a single "\n", so a Windows line end does not produce
        // an empty line.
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
    // The lengths of the transformed x and y axes: a quarter turn at scale 2 has a = 0 and b = 2,
    // which still gives 2.
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    const float sy = std::sqrt(m.c * m.c + m.d * m.d);
    if (sx < 1e-6f || sy < 1e-6f) return false;
    const Vec2 centre = m.Apply(r.Center());
    // Dividing by the lengths keeps the direction of the axes but drops their scale, which would
    // otherwise count twice; the origin moves to the rect's centre.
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
    style.language = Translations::Code(GetWorld());
    return style.fontSize > 0;
}

namespace {

// The widest line and the height of the text laid out in style (wrapped to width when style wraps).
Vec2 Extent(RenderDevice& device, const std::string& text, const TextStyle& style, float width) {
    // Lines does the breaking, so each piece is measured with wrapping off.
    TextStyle one = style;
    one.wrap = false;
    auto measure = [&](const std::string& s) { return device.MeasureText(s, one, 0).x; };
    float widest = 0;
    const auto lines = TextLayout::Lines(text, style.wrap ? width : 0, measure);
    for (const std::string& line : lines) widest = std::max(widest, measure(line));
    const float lineH = device.MeasureText("Ag", one, 0).y;
    return {widest, lineH * static_cast<float>(lines.size())};
}

bool Fits(Vec2 need, Vec2 box) {
    // Half a pixel of slack: a need of 100.4 fits a box of 100.
    return need.x <= box.x + 0.5f && need.y <= box.y + 0.5f;
}

}  // namespace

TextStyle Text::Fit(RenderDevice& device, const std::string& shown, TextStyle style, Vec2 box,
                    float ppu) const {
    // A fitted size above zero marks a filled memo; fontSize in it is the size before fitting,
    // which is what the incoming style carries.
    if (_memo.fitted > 0 && _memo.text == shown && _memo.language == style.language &&
        _memo.fontSize == style.fontSize && _memo.boxX == box.x && _memo.boxY == box.y) {
        style.outlineWidth *= _memo.fitted / style.fontSize;
        style.fontSize = _memo.fitted;
        style.wrap = _memo.wrap;
        return style;
    }
    const float full = style.fontSize;
    const float fullOutline = style.outlineWidth;
    auto at = [&](float px, bool wrapped) {
        TextStyle s = style;
        s.fontSize = px;
        s.outlineWidth = fullOutline * px / full;
        s.wrap = wrapped;
        return s;
    };
    // Shrinks from the current size to floor, a pixel or a measured ratio at a time; the first that fits.
    auto shrink = [&](float floor, bool wrapped, TextStyle& out) {
        // With 40 px text needing 200 in a box 100 wide, one line goes straight to 20, while
        // wrapped text tries 36 first. Each step takes off at least 0.25 px until the floor, so a
        // ratio close to 1 cannot stall the loop.
        float px = full;
        for (int i = 0; i < 64; ++i) {
            out = at(px, wrapped);
            const Vec2 need = Extent(device, shown, out, box.x);
            if (Fits(need, box)) return true;
            if (px <= floor) return false;
            const float ratio = std::min(box.x / std::max(need.x, 1.0f), box.y / std::max(need.y, 1.0f));
            // One line scales with the size; a wrapped text may break anew, so it steps down gently.
            px = std::max(floor, std::min(px - 0.25f, px * (wrapped ? std::max(ratio, 0.9f) : ratio)));
        }
        return false;
    };
    TextStyle fitted = style;
    // The limits are in reference units and the style's size is in pixels, hence ppu. Capping the
    // floor at full below keeps shrinking from ever enlarging the text.
    const float minimum = std::max(1.0f, (bestFit ? bestFitMinSize : fontSize * kShrinkLimit) * ppu);
    // The attempts run in order, each only if the one before failed: full size, shrinking with the
    // wrapping as set, then shrinking from full size again with wrapping forced on.
    if (!Fits(Extent(device, shown, style, box.x), box) &&
        !shrink(std::min(full, minimum), style.wrap, fitted) &&
        !shrink(std::min(full, std::max(1.0f, fontSize * kWrapLimit * ppu)), true, fitted)) {
        // Nothing fits: the smallest wrapped size shows the most of it.
    }
    _memo = {shown, style.language, full, box.x, box.y, fitted.fontSize, fitted.wrap};
    return fitted;
}

void Text::Draw(const UIDrawContext& context) {
    if (text.empty()) return;
    TextStyle style;
    Affine2 toScreen;
    Vec2 box;
    float ppu = 1;
    if (!ComputePlacement(context, style, toScreen, box, ppu) || style.color.a <= 0) return;
    const std::string shown = NormalizeLineBreaks(text);
    // A rect without area, as on a node with no RectTransform, gives nothing to fit into, so the
    // text keeps its full size.
    if (box.x > 0 && box.y > 0) style = Fit(context.device, shown, style, box, ppu);
    context.device.DrawText(shown, style, toScreen, box);
    _drawnPass = context.pass;
    _drawnFontSize = style.fontSize;
}

}  // namespace engine
