#pragma once
// A render device that draws nothing: it measures text with the game's real fonts (an offscreen device
// over the built assets) and keeps every text drawn, with the style and box it was drawn in.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/TextLayout.h"

namespace pinfall::test {

struct DrawnText {
    std::string text;
    engine::TextStyle style;
    engine::Vec2 box;
};

// Draws nothing; measures text with the real font of an offscreen device and keeps every text drawn.
class MeasuringDevice : public engine::RenderDevice {
public:
    MeasuringDevice(int w, int h)
        : _font(engine::RenderDevice::Offscreen(16, 16, PINFALL_ASSETS_DIR)), _w(w), _h(h) {}
    std::vector<DrawnText> texts;

    int Width() const override { return _w; }
    int Height() const override { return _h; }
    void Clear(engine::Color) override {}
    void SetClip(const engine::ViewRect*) override {}
    void DrawSprite(const engine::Sprite&, const engine::Affine2&, engine::Color,
                    const engine::SpriteDrawOptions&) override {}
    void DrawText(const std::string& text, const engine::TextStyle& style, const engine::Affine2&,
                  engine::Vec2 box) override {
        texts.push_back({text, style, box});
    }
    engine::Vec2 MeasureText(const std::string& text, const engine::TextStyle& style,
                             float wrapWidth) override {
        return _font->MeasureText(text, style, wrapWidth);
    }
    void FillRect(const engine::ViewRect&, engine::Color) override {}
    void FillQuad(const engine::Vec2[4], engine::Color) override {}
    void Present() override {}
    bool SavePng(const std::string&, std::string&) override { return true; }

    std::string MissingGlyphs(const std::string& text) override { return _font->MissingGlyphs(text); }

    // The widest laid-out line of a drawn text.
    float WidestLine(const DrawnText& t) {
        engine::TextStyle one = t.style;
        one.wrap = false;
        float widest = 0;
        for (const auto& line :
             engine::TextLayout::Lines(t.text, t.style.wrap ? t.box.x : 0,
                                       [&](const std::string& s) { return MeasureText(s, one, 0).x; }))
            widest = std::max(widest, MeasureText(line, one, 0).x);
        return widest;
    }

private:
    std::unique_ptr<engine::RenderDevice> _font;
    int _w, _h;
};

}  // namespace pinfall::test
