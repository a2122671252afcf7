#pragma once
// A text label laid out in its node's rect. fontSize is in reference pixels and is drawn at fontSize times
// the canvas scale (and the node's scale), so it stays crisp at any window size. "\r\n", "\n" and "\r"
// all break lines. bestFit shrinks the font (down to bestFitMinSize) until the text fits the rect.
#include <string>

#include "engine/render/RenderDevice.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 48;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool outline = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 3;  // reference pixels
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    float bestFitMinSize = 10;

    void SetText(std::string value) { text = std::move(value); }
    // The text with every line break turned into "\n".
    static std::string NormalizeLineBreaks(const std::string& s);

    // Where and how large the text is drawn: the surface style, a map placing the box centre (rotation
    // only, the scale is folded into the style) and the box size in pixels. False if it has no area.
    bool ComputePlacement(const UIDrawContext& context, TextStyle& style, Affine2& toScreen, Vec2& boxPixels,
                          float& pixelsPerUnit) const;

    void Draw(const UIDrawContext& context) override;
    // The font size in surface pixels (after best fit) it was drawn at in that UI draw; 0 if not drawn.
    float DrawnFontSize(uint64_t pass) const { return _drawnPass == pass ? _drawnFontSize : 0; }

private:
    uint64_t _drawnPass = 0;
    float _drawnFontSize = 0;
};

}  // namespace engine
