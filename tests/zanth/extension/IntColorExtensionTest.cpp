/*
 * Pins two text helpers with tables of inputs and expected results: zero-padding of integers, and
 * turning hex codes or colour names into colours, including what unreadable text gives.
 */
#include <gtest/gtest.h>

#include <string>

#include "lib/zanth/extension/ColorExtension.h"
#include "lib/zanth/extension/IntExtension.h"

using lib::zanth::Extension::ColorExtension;
using lib::zanth::Extension::IntExtension;

TEST(IntExtensionTest, To000NumberPadsToThreeCharacters) {
    struct Case {
        int input;
        const char* text;
    };
    // The cases sit on both sides of 10 and 100, where the number of added zeros changes. Longer
    // numbers are not cut, and -5 gets two zeros like other values below 10, giving four
    // characters.
    for (const auto& c : {Case{0, "000"}, Case{7, "007"}, Case{9, "009"}, Case{10, "010"}, Case{42, "042"},
                          Case{99, "099"}, Case{100, "100"}, Case{1234, "1234"}, Case{-5, "00-5"}}) {
        EXPECT_EQ(IntExtension::To000Number(c.input), c.text) << c.input;
    }
}

TEST(ColorExtensionTest, ParsesHexFormsAndNames) {
    constexpr float k = 1.0f / 255.0f;
    struct Case {
        const char* text;
        engine::Color color;
    };
    // A short form doubles each digit, so the 8 in #f008 is 0x88, or 136/255. Without alpha digits
    // the colour is opaque, and letter case does not matter in codes or names.
    const Case cases[] = {
        {"#F00", {1, 0, 0, 1}},
        {"#f008", {1, 0, 0, 0x88 * k}},
        {"#12aBcD", {0x12 * k, 0xAB * k, 0xCD * k, 1}},
        {"#12345678", {0x12 * k, 0x34 * k, 0x56 * k, 0x78 * k}},
        {"red", {1, 0, 0, 1}},
        {"LightBlue", {173 * k, 216 * k, 230 * k, 1}},
        {"darkblue", {0, 0, 160 * k, 1}},
        {"grey", {128 * k, 128 * k, 128 * k, 1}},
        {"gray", {128 * k, 128 * k, 128 * k, 1}},
        {"orange", {1, 165 * k, 0, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        const engine::Color got = ColorExtension::GetColorFromHex(c.text);
        EXPECT_FLOAT_EQ(got.r, c.color.r) << c.text;
        EXPECT_FLOAT_EQ(got.g, c.color.g) << c.text;
        EXPECT_FLOAT_EQ(got.b, c.color.b) << c.text;
        EXPECT_FLOAT_EQ(got.a, c.color.a) << c.text;
    }
}

TEST(ColorExtensionTest, BadTextGivesTransparentBlack) {
    // Wrong digit counts, non-hex digits, a missing # and stray spaces are all refused, and a name
    // must match in full.
    for (const char* text : {"", "#", "#12", "#12345", "#GG0000", "ff0000", "#ff0000 ", " red", "reddish"}) {
        EXPECT_EQ(ColorExtension::GetColorFromHex(text), engine::Color::Clear()) << '"' << text << '"';
    }
}
