/*
 * Checks how TextLayout::Lines splits text, using measuring functions passed in by the tests so
 * that no font is needed. Both tests walk a table of text, wrap width and expected lines. One
 * covers hard breaks and wrapping at spaces, the other scripts that may break between characters.
 */
#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"

namespace {

using Lines = std::vector<std::string>;

struct Case {
    std::string text;
    float wrap;
    Lines expected;
};

TEST(TextLayout, HardBreaksThenWordWrap) {
    const auto measure = [](const std::string& s) { return 10.0f * static_cast<float>(s.size()); };
    // Widths are 10 per byte, and a wrap of 0 turns wrapping off. At 90, "one two" (70) fits but
    // "three four" (100) does not. A word wider than the limit stays whole on its own line.
    const std::vector<Case> cases = {
        {"Level 12", 0, {"Level 12"}},
        {"Not enough\r\ncoins", 0, {"Not enough", "coins"}},
        {"a\n\nb", 0, {"a", "", "b"}},
        {"one two three four", 90, {"one two", "three", "four"}},
        {"tap the screws", 1000, {"tap the screws"}},
        {"unbreakableword x", 50, {"unbreakableword", "x"}},
        {"first line\r\nsecond wraps here", 110, {"first line", "second", "wraps here"}},
        {"", 50, {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::TextLayout::Lines(c.text, c.wrap, measure), c.expected) << c.text;
}

TEST(TextLayout, ScriptsWithoutSpacesBreakBetweenCharactersButNotBeforeAClosingMark) {
    // One unit per character, whatever its bytes.
    const auto measure = [](const std::string& s) {
        float n = 0;
        // Skips UTF-8 continuation bytes (10xxxxxx), so a three-byte character adds 1.
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    const std::vector<Case> cases = {
        {"工具箱を開けよう", 3, {"工具箱", "を開け", "よう"}},
        {"空间不够了。继续", 5, {"空间不够", "了。继续"}},  // "。" stays with the character before it
        {"ハートが回復しました！",
         5,
         {"ハートが回", "復しまし", "た！"}},           // "ー" and "！" never start a line
        {"「新しい」ネジ", 4, {"「新し", "い」ネジ"}},  // "「" never ends one
        {"레벨 완료 보상", 5, {"레벨 완료", "보상"}},   // Korean breaks at its spaces
        {"LEVEL 10で解放", 8, {"LEVEL 10", "で解放"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::TextLayout::Lines(c.text, c.wrap, measure), c.expected) << c.text;
}

}  // namespace
