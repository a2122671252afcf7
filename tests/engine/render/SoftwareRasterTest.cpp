// The rasteriser filters two pixels at a time where the processor can: every pixel must come out as the
// one-pixel path gives it, for turned, scaled, mirrored and skewed pieces, any tint, under a clip.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/render/SoftwareRaster.h"

namespace {

using engine::SoftwareRaster;

// Lets unique_ptr release surfaces through SDL, which allocated them.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface Make(int w, int h) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

// Premultiplied texels: clear, opaque and see-through ones, in patches so the filter meets all mixes.
Surface Texture(std::mt19937& rng) {
    Surface t = Make(37, 23);
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 2);
    for (int y = 0; y < t->h; ++y) {
        // Rows are found through the pitch, which counts bytes and may be larger than the visible
        // width.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(t->pixels) + y * t->pitch);
        for (int x = 0; x < t->w; ++x) {
            // Blocks of 5 x 4 texels are forced clear wherever the block's column and row add up
            // to a multiple of three; elsewhere the kind is drawn per texel.
            const int k = (x / 5 + y / 4) % 3 == 0 ? 0 : kind(rng);
            const uint32_t a = k == 0 ? 0 : k == 1 ? 255 : static_cast<uint32_t>(byte(rng));
            // Scaling by alpha keeps a channel from exceeding it, as premultiplied colour
            // requires: 200 at alpha 128 becomes 100.
            const auto c = [&] { return static_cast<uint32_t>(byte(rng)) * a / 255; };
            row[x] = (a << 24) | (c() << 16) | (c() << 8) | c();
        }
    }
    return t;
}

struct Case {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    float angle, scaleX, scaleY, skew;  // degrees; the piece's units to target pixels
    uint8_t tint[4];
    SDL_Rect clip;
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class SoftwareRasterWide : public ::testing::TestWithParam<Case> {
protected:
    // The switch is static and outlives a test, so it is put back even when an assertion stops the
    // test early.
    void TearDown() override { SoftwareRaster::SetWide(true); }
};

TEST_P(SoftwareRasterWide, GivesThePixelsOfTheOnePixelPath) {
    const Case& c = GetParam();
    std::mt19937 rng(7);
    const Surface tex = Texture(rng);
    Surface wide = Make(97, 83), narrow = Make(97, 83);
    std::uniform_int_distribution<uint32_t> any;
    std::vector<uint32_t> before(static_cast<size_t>(wide->w * wide->h));
    // Both targets start with identical noise, so differences in blending with what lies
    // underneath show up too.
    for (int i = 0; i < wide->w * wide->h; ++i)
        before[i] = static_cast<uint32_t*>(wide->pixels)[i] = static_cast<uint32_t*>(narrow->pixels)[i] =
            any(rng);
    // Target pixel -> texture: the inverse of turn * scale (* skew) about the target's centre.
    const float a = c.angle * 3.14159265f / 180.0f;
    const float m00 = std::cos(a) * c.scaleX, m01 = -std::sin(a) * c.scaleY + c.skew;
    const float m10 = std::sin(a) * c.scaleX, m11 = std::cos(a) * c.scaleY;
    // Each case has a non-zero determinant, so the matrix can be inverted. The mirrored one is
    // merely negative, -2.0 x 1.8 = -3.6.
    const float det = m00 * m11 - m01 * m10;
    const float cx = 48.3f, cy = 41.7f, tu = 18.5f, tv = 11.5f;
    SoftwareRaster::Mapping map{m11 / det, -m01 / det, 0, -m10 / det, m00 / det, 0};
    // Picks the offsets that send the target point (48.3, 41.7) to the texture's centre (18.5,
    // 11.5). For Upright, ua is 0.5 and ub 0, so uc is 18.5 - 24.15 = -5.65.
    map.uc = tu - map.ua * cx - map.ub * cy;
    map.vc = tv - map.va * cx - map.vb * cy;
    for (bool on : {true, false}) {
        SoftwareRaster::SetWide(on);
        SoftwareRaster::Draw(on ? wide.get() : narrow.get(), c.clip, tex.get(), map, 0, 0, 37, 23, c.tint, 0,
                             0, 96, 82);
    }
    int differing = 0, drawn = 0;
    for (int i = 0; i < wide->w * wide->h; ++i) {
        const uint32_t p = static_cast<uint32_t*>(wide->pixels)[i];
        differing += p != static_cast<uint32_t*>(narrow->pixels)[i] ? 1 : 0;
        // Counts pixels changed from the noise; without this, two paths that both drew nothing
        // would agree and pass.
        drawn += p != before[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawn, 150);  // the piece did land
}

// The clip of the odd-width case is 31 pixels wide, so a full row makes 15 pairs and one pixel
// left over.
INSTANTIATE_TEST_SUITE_P(
    Pieces, SoftwareRasterWide,
    ::testing::Values(Case{"Turned", 23, 2.1f, 2.1f, 0, {255, 255, 255, 255}, {0, 0, 97, 83}},
                      Case{"TurnedFaded", 141, 1.7f, 1.7f, 0, {255, 255, 255, 113}, {0, 0, 97, 83}},
                      Case{"TurnedTinted", -67, 2.4f, 1.3f, 0, {200, 90, 30, 230}, {0, 0, 97, 83}},
                      Case{"Mirrored", 12, -2.0f, 1.8f, 0, {255, 255, 255, 255}, {0, 0, 97, 83}},
                      Case{"Skewed", 30, 1.5f, 1.9f, 0.8f, {90, 255, 160, 255}, {0, 0, 97, 83}},
                      Case{"ClippedToAnOddWidth", 75, 2.6f, 2.6f, 0, {255, 255, 255, 255}, {11, 9, 31, 40}},
                      Case{"Upright", 0, 2.0f, 2.0f, 0, {255, 255, 255, 255}, {0, 0, 97, 83}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
