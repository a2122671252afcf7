// The colour-blindness filter: what it does to the colours that matter to the board, and to a PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/render/ColorVision.h"

namespace {

using engine::ColorVision;
using Rgb = std::array<uint8_t, 3>;

// The colour arrives by value, so the filter overwrites this copy as a one-pixel, three-byte image
// and the caller's colour stays available for comparison.
Rgb Seen(Rgb c, ColorVision v) {
    engine::SimulateColorVision(c.data(), 1, 1, 3, 3, v);
    return c;
}

// How far apart two colours are in hue and saturation alone (linear-light chromaticity), lightness aside.
float HueDistance(Rgb a, Rgb b) {
    // Scales the linear channels to shares of their sum, so that a dark and a bright version of
    // one hue give nearly the same pair.
    const auto chroma = [](Rgb c) {
        std::array<float, 3> l{};
        // The tiny start value keeps the division defined for black, which yields 0, 0.
        float sum = 1e-6f;
        for (int i = 0; i < 3; ++i) {
            const float v = static_cast<float>(c[i]) / 255.0f;
            // The sRGB curve is undone first, because shares are only independent of brightness in
            // linear light: byte 128 is 0.502 encoded but about 0.216 linear.
            l[i] = v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
            sum += l[i];
        }
        // Red and green shares suffice, since blue is what remains up to one.
        return std::array<float, 2>{l[0] / sum, l[1] / sum};
    };
    const auto ca = chroma(a), cb = chroma(b);
    return std::hypot(ca[0] - cb[0], ca[1] - cb[1]);
}

// Plain Euclidean distance on the stored bytes, so unlike HueDistance it also notices a change of
// lightness. With the limit of 3 used below, a grey off by one in each channel passes (1.73) and
// one off by two fails (3.46).
float Distance(Rgb a, Rgb b) {
    float d = 0;
    for (int i = 0; i < 3; ++i) d += std::pow(static_cast<float>(a[i]) - static_cast<float>(b[i]), 2.0f);
    return std::sqrt(d);
}

TEST(ColorVisionTest, RedAndGreenMergeBlueAndGreyStay) {
    const Rgb red{237, 46, 51}, green{77, 204, 56}, blue{46, 102, 245}, grey{128, 128, 128},
        white{255, 255, 255};
    for (ColorVision v : {ColorVision::Deuteranopia, ColorVision::Protanopia}) {
        // The limits are fractions of the unfiltered distance: red and green must lose over three
        // quarters of their difference, while blue and green must keep over half of theirs.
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
    // Two RGBA pixels: an opaque red, and a green with alpha 100 that shows whether transparency
    // survives.
    const uint8_t pixels[8] = {237, 46, 51, 255, 77, 204, 56, 100};
    std::copy(pixels, pixels + 8, px);
    ASSERT_EQ(IMG_SavePNG(s, in.c_str()), 0);
    SDL_FreeSurface(s);

    std::string error;
    ASSERT_TRUE(engine::SimulateColorVisionPng(in, out, ColorVision::Deuteranopia, error)) << error;
    SDL_Surface* loaded = IMG_Load(out.c_str());
    ASSERT_NE(loaded, nullptr);
    // The loader picks a surface format to suit the file, so the result is converted to a fixed R,
    // G, B, A byte order before bytes are indexed.
    SDL_Surface* back = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* b = static_cast<const uint8_t*>(back->pixels);
    const Rgb red = Seen({237, 46, 51}, ColorVision::Deuteranopia);
    EXPECT_EQ((Rgb{b[0], b[1], b[2]}), red);
    // Byte 7 is the alpha of the second pixel.
    EXPECT_EQ(b[7], 100);
    SDL_FreeSurface(back);
    SDL_FreeSurface(loaded);

    EXPECT_FALSE(
        engine::SimulateColorVisionPng((dir / "none.png").string(), out, ColorVision::Protanopia, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// Filtering a shot in place on a disk that fills up (here the file-size limit) leaves the shot as it
// was and no temporary file: the filtered image replaces it only once whole.
TEST(ColorVisionTest, AFailedWriteLeavesTheShotAsItWas) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("pinfall-cvd-full-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "shot.png").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    std::mt19937 noise(7);  // noise does not compress: the image is far above the limit
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int i = 0; i < 256 * 256 * 4; ++i) px[i] = static_cast<uint8_t>(noise());
    ASSERT_EQ(IMG_SavePNG(s, shot.c_str()), 0);
    SDL_FreeSurface(s);
    auto bytes = [&] {
        std::ifstream in(shot, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    const std::string before = bytes();
    // Guards the premise of the test: a shot that fitted within the 16 KiB limit set below would
    // be written without failing.
    ASSERT_GT(before.size(), 64u << 10);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // back afterwards without privileges.
    small.rlim_cur = 16 << 10;
    // Crossing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error instead.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool ok = engine::SimulateColorVisionPng(shot, shot, ColorVision::Protanopia, error);
    // The limit and the signal handler belong to the whole process, so both are restored before
    // the checks, which read files and may print.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(bytes(), before);
    // The one entry expected is the shot itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file left";
    std::filesystem::remove_all(dir);
}

}  // namespace
