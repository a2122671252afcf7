#pragma once
// Breaks a text into drawn lines: hard breaks on "\n" and "\r\n", then words wrapped to a width. Scripts
// written without spaces (Japanese, Chinese) break between characters, never before a closing mark.
// Pure layout, so it can be checked without a font.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class TextLayout {
public:
    // measure returns the pixel width of a piece of text. wrapWidth <= 0 keeps every hard line whole.
    // A single word wider than the box stays on its own line rather than being cut.
    static std::vector<std::string> Lines(const std::string& text, float wrapWidth,
                                          const std::function<float(const std::string&)>& measure);
    // The last code point of UTF-8 text (0 when empty).
    static char32_t PeekLastCodePoint(const std::string& s);
};

}  // namespace engine
