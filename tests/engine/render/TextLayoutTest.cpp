/*
 * Checks that text is split at hard breaks first and then wrapped word by word, with every
 * character 10 wide so that widths can be counted by hand.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

struct Case {
    std::string text;
    float wrap;
    Lines expected;
};

TEST(TextLayout, HardBreaksThenWordWrap) {
    const auto measure = [](const std::string& s) { return 10.0f * static_cast<float>(s.size()); };
    // At a wrap of 90, "one two" is 70 wide and fits, but adding " three" makes 130. A wrap of 0
    // means no wrapping, and a word wider than the limit keeps a line to itself.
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
    for (const auto& c : cases) EXPECT_EQ(engine::TextLayout::Lines(c.text, c.wrap, measure), c.expected) << c.text;
}

}  // namespace
