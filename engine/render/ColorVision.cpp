/*
 * Recolours 8-bit pixels to simulate a colour vision deficiency. Each pixel goes from sRGB to
 * linear light, through a 3 x 3 matrix, and back to sRGB in the same buffer. The PNG function
 * wraps this with loading, conversion to a fixed byte order and saving, and reports the first step
 * that fails through its error string.
 */
#include "engine/render/ColorVision.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

using Matrix = std::array<float, 9>;

// Stored row by row: each row gives one output channel from red, green and blue. The rows sum to
// about 1, so greys stay grey.
constexpr Matrix kDeuteranopia = {0.367322f, 0.860646f,  -0.227968f, 0.280085f, 0.672501f,
                                  0.047413f, -0.011820f, 0.042940f,  0.968881f};
constexpr Matrix kProtanopia = {0.152286f, 1.052583f,  -0.204868f, 0.114503f, 0.786281f,
                                0.099216f, -0.003882f, -0.048116f, 1.051998f};

float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToSrgb(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

}  // namespace

std::optional<ColorVision> ParseColorVision(const std::string& name) {
    if (name == "deuteranopia") return ColorVision::Deuteranopia;
    if (name == "protanopia") return ColorVision::Protanopia;
    return std::nullopt;
}

void SimulateColorVision(uint8_t* pixels, int width, int height, int stride, int channels,
                         ColorVision vision) {
    const Matrix& m = vision == ColorVision::Deuteranopia ? kDeuteranopia : kProtanopia;
    // A byte has only 256 values, so the costly power function runs once per value for decoding
    // instead of three times per pixel.
    std::array<float, 256> linear{};
    for (int i = 0; i < 256; ++i) linear[static_cast<size_t>(i)] = ToLinear(static_cast<float>(i) / 255.0f);
    // The matrices can leave the 0 to 1 range: under deuteranopia full red and green give about
    // 1.23 for red, which is clamped to 255.
    const auto encode = [](float v) {
        return static_cast<uint8_t>(
            std::lround(std::clamp(ToSrgb(std::clamp(v, 0.0f, 1.0f)), 0.0f, 1.0f) * 255.0f));
    };
    for (int y = 0; y < height; ++y) {
        uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            uint8_t* p = row + static_cast<ptrdiff_t>(x) * channels;
            // All three inputs are read before any is written, because the result overwrites them.
            const float r = linear[p[0]], g = linear[p[1]], b = linear[p[2]];
            p[0] = encode(m[0] * r + m[1] * g + m[2] * b);
            p[1] = encode(m[3] * r + m[4] * g + m[5] * b);
            p[2] = encode(m[6] * r + m[7] * g + m[8] * b);
        }
    }
}

bool SimulateColorVisionPng(const std::string& in, const std::string& out, ColorVision vision,
                            std::string& error) {
    SDL_Surface* loaded = IMG_Load(in.c_str());
    if (!loaded) {
        error = "cannot read " + in + ": " + IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);  // bytes R, G, B, A
    // Released before the null check, so the failure path does not leak it.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = "cannot convert " + in + ": " + SDL_GetError();
        return false;
    }
    SDL_LockSurface(rgba);
    SimulateColorVision(static_cast<uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch, 4, vision);
    SDL_UnlockSurface(rgba);
    const bool ok = IMG_SavePNG(rgba, out.c_str()) == 0;
    if (!ok) error = "cannot write " + out + ": " + IMG_GetError();
    SDL_FreeSurface(rgba);
    return ok;
}

}  // namespace engine
