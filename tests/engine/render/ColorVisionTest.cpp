// The colour-blindness filter: what it does to the colours that matter to the board, and to a PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>

#include "engine/render/ColorVision.h"

namespace {

using engine::ColorVision;
using Rgb = std::array<uint8_t, 3>;

// Filters a single pixel as a 1 x 1 image with 3 bytes per pixel and per row. The colour is taken
// by value, so the caller's copy keeps its original bytes.
Rgb Seen(Rgb c, ColorVision v) {
    engine::SimulateColorVision(c.data(), 1, 1, 3, 3, v);
    return c;
}

// How far apart two colours are in hue and saturation alone (linear-light chromaticity), lightness aside.
float HueDistance(Rgb a, Rgb b) {
    const auto chroma = [](Rgb c) {
        std::array<float, 3> l{};
        // The tiny start value keeps the division below defined for black, whose channels sum to
        // zero.
        float sum = 1e-6f;
        for (int i = 0; i < 3; ++i) {
            const float v = static_cast<float>(c[i]) / 255.0f;
            // Undoes the sRGB curve, because shares of the total only describe a hue in linear
            // light: 237 becomes about 0.85, not 0.93.
            l[i] = v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
            sum += l[i];
        }
        // The blue share is what remains up to 1, so two numbers are enough.
        return std::array<float, 2>{l[0] / sum, l[1] / sum};
    };
    const auto ca = chroma(a), cb = chroma(b);
    return std::hypot(ca[0] - cb[0], ca[1] - cb[1]);
}

// Includes lightness, unlike HueDistance: a grey that came out darker would keep its chromaticity
// and go unnoticed there.
float Distance(Rgb a, Rgb b) {
    float d = 0;
    for (int i = 0; i < 3; ++i) d += std::pow(static_cast<float>(a[i]) - static_cast<float>(b[i]), 2.0f);
    return std::sqrt(d);
}

TEST(ColorVisionTest, RedAndGreenMergeBlueAndGreyStay) {
    const Rgb red{237, 46, 51}, green{77, 204, 56}, blue{46, 102, 245}, grey{128, 128, 128},
        white{255, 255, 255};
    for (ColorVision v : {ColorVision::Deuteranopia, ColorVision::Protanopia}) {
        // The limits are relative to the unfiltered pair: red and green must lose over three
        // quarters of their distance, while blue and green keep more than half.
        EXPECT_LT(HueDistance(Seen(red, v), Seen(green, v)), 0.25f * HueDistance(red, green));
        EXPECT_GT(HueDistance(Seen(blue, v), Seen(green, v)), 0.5f * HueDistance(blue, green));
        EXPECT_LT(Distance(Seen(grey, v), grey), 3);  // no colour, nothing to lose
        EXPECT_LT(Distance(Seen(white, v), white), 3);
    }
    EXPECT_FALSE(engine::ParseColorVision("tritanopia"));
    EXPECT_EQ(engine::ParseColorVision("protanopia"), ColorVision::Protanopia);
}

TEST(ColorVisionTest, APngIsFilteredAndItsTransparencyKept) {
    const auto dir = std::filesystem::temp_directory_path() / ("pinfall-cvd-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string in = (dir / "in.png").string(), out = (dir / "out.png").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<uint8_t*>(s->pixels);
    // Two RGBA pixels; the second has alpha 100, which is byte 7 when read back.
    const uint8_t pixels[8] = {237, 46, 51, 255, 77, 204, 56, 100};
    std::copy(pixels, pixels + 8, px);
    ASSERT_EQ(IMG_SavePNG(s, in.c_str()), 0);
    SDL_FreeSurface(s);

    std::string error;
    ASSERT_TRUE(engine::SimulateColorVisionPng(in, out, ColorVision::Deuteranopia, error)) << error;
    SDL_Surface* loaded = IMG_Load(out.c_str());
    ASSERT_NE(loaded, nullptr);
    // IMG_Load picks the surface format itself, so the pixels are converted to RGBA byte order
    // before being indexed.
    SDL_Surface* back = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* b = static_cast<const uint8_t*>(back->pixels);
    const Rgb red = Seen({237, 46, 51}, ColorVision::Deuteranopia);
    // Exact equality is possible because PNG is lossless; the file route must give the same bytes
    // as filtering in memory.
    EXPECT_EQ((Rgb{b[0], b[1], b[2]}), red);
    EXPECT_EQ(b[7], 100);
    SDL_FreeSurface(back);
    SDL_FreeSurface(loaded);

    EXPECT_FALSE(
        engine::SimulateColorVisionPng((dir / "none.png").string(), out, ColorVision::Protanopia, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
