#pragma once
// A text label laid out in its node's rect. fontSize is in reference pixels and is drawn at fontSize times
// the canvas scale (and the node's scale), so it stays crisp at any window size. "\r\n", "\n" and "\r"
// all break lines. Every text is fitted to its rect: as laid out when it fits; else shrunk on its own
// lines (down to bestFitMinSize with bestFit, else to kShrinkLimit of its size); else wrapped and shrunk
// further until its lines fit the rect's height (a word is never cut). So a longer language keeps
// inside its button or card.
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

    static constexpr float kShrinkLimit = 0.6f;  // the smallest size a text shrinks to before wrapping
    static constexpr float kWrapLimit = 0.4f;    // the smallest size a wrapped text shrinks to

    void SetText(std::string value) { text = std::move(value); }
    // The text with every line break turned into "\n".
    static std::string NormalizeLineBreaks(const std::string& s);

    // Where and how large the text is drawn: the surface style, a map placing the box centre (rotation
    // only, the scale is folded into the style) and the box size in pixels. False if it has no area.
    bool ComputePlacement(const UIDrawContext& context, TextStyle& style, Affine2& toScreen, Vec2& boxPixels,
                          float& pixelsPerUnit) const;

    void Draw(const UIDrawContext& context) override;

    // The style the text is drawn with in a box of boxPixels: its size and wrapping after fitting.
    TextStyle Fit(RenderDevice& device, const std::string& shown, TextStyle style, Vec2 boxPixels,
                  float pixelsPerUnit) const;
    // The font size in surface pixels (after fitting) it was drawn at in that UI draw; 0 if not drawn.
    float DrawnFontSize(uint64_t pass) const { return _drawnPass == pass ? _drawnFontSize : 0; }

private:
    struct FitMemo {
        std::string text, language;
        float fontSize = 0, boxX = 0, boxY = 0;
        float fitted = 0;
        bool wrap = false;
    };
    mutable FitMemo _memo;
    uint64_t _drawnPass = 0;
    float _drawnFontSize = 0;
};

}  // namespace engine
