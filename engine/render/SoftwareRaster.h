#pragma once
// Draws a rotated, scaled or skewed piece of an image straight into a 32-bit surface, with bilinear
// filtering, a tint and source-over blending. The offscreen device uses it because the software
// renderer's own rotation builds and frees whole intermediate images per call, far too slow for a
// frame budget of a few milliseconds.
#include <cstdint>
#include <vector>

struct SDL_Surface;
struct SDL_Rect;

namespace engine {

class SoftwareRaster {
public:
    // A copy of an image with premultiplied alpha, the form the filter needs; null on failure.
    static SDL_Surface* Premultiplied(SDL_Surface* source);

    // Maps a target pixel (x, y), top-left origin, to texture coordinates: u = ua*x + ub*y + uc, same for v.
    struct Mapping {
        float ua, ub, uc, va, vb, vc;
    };
    // Fills the target pixels whose centres map inside [u0,u1] x [v0,v1] of the premultiplied texture,
    // within the clip rectangle. tint is r, g, b, a in 0..255. With an origin, the target's top-left
    // pixel stands for pixel (originX, originY) of the mapping, the bounds and the clip: an image drawn
    // this way holds exactly what drawing at that place directly gives.
    static void Draw(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* texture, const Mapping& m,
                     float u0, float v0, float u1, float v1, const uint8_t tint[4], int minX, int minY,
                     int maxX, int maxY, int originX = 0, int originY = 0);
    // Source-over of a premultiplied image with its top-left corner at (x, y), within the clip: the
    // same blend as Draw, so an image drawn by Draw onto clear pixels and blended here gives Draw's result.
    // rows, when given, holds per image row the first and one past the last column with any coverage.
    static void Blend(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* image, int x, int y,
                      const int* rows = nullptr);
    // Off: Draw filters one pixel at a time even where the processor can take two (for comparing the two).
    static void SetWide(bool on);
    // The first and one past the last covered column of each row of a premultiplied image, for Blend.
    static std::vector<int> CoveredRows(const SDL_Surface* image);
};

}  // namespace engine
