/*
 * Samples premultiplied 32-bit images with bilinear filtering and composites them over a target
 * surface, one row at a time. Draw works out which pixels of each row map inside the piece, then
 * steps through the texture in 16.16 fixed point; where SSE2 is available a two-pixel loop takes
 * most of the row and the one-pixel loop finishes it. Both loops and Blend share the same
 * source-over arithmetic, which relies on no colour channel exceeding its alpha, so textures have
 * to pass through Premultiplied first. Blend composites an already drawn image without resampling,
 * and CoveredRows prepares the row spans that let it skip clear margins. The switch between the
 * two loops is one flag shared by every call.
 */
#include "engine/render/SoftwareRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

SDL_Surface* SoftwareRaster::Premultiplied(SDL_Surface* source) {
    // The conversion makes a new surface, so the source stays untouched and the caller has to free
    // the result.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return nullptr;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = row[x], a = p >> 24;
            // The division truncates, so a channel can never end up above its alpha: red 200 at
            // alpha 128 becomes 100.
            const uint32_t r = ((p >> 16) & 255) * a / 255, g = ((p >> 8) & 255) * a / 255,
                           b = (p & 255) * a / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return s;
}

namespace {

// Read only inside the SSE2 branch of Draw; in a build without SSE2 it has no effect.
bool gWide = true;

// The x range of a row where lo <= k*x + c <= hi, intersected with [x0, x1].
void Narrow(float k, float c, float lo, float hi, float& x0, float& x1) {
    // With almost no slope the coordinate is the same along the whole row, and dividing by k would
    // blow up. The row is then either kept as it is or emptied by putting x1 below x0.
    if (std::fabs(k) < 1e-9f) {
        if (c < lo || c > hi) x1 = x0 - 1;
        return;
    }
    // A mirrored mapping has a negative k, which turns the ends round. With k = -2, c = 10 and the
    // range 0 to 4, a is 5 and b is 3, swapped to give 3 to 5.
    float a = (lo - c) / k, b = (hi - c) / k;
    if (a > b) std::swap(a, b);
    x0 = std::max(x0, a);
    x1 = std::min(x1, b);
}

// Premultiplied source over destination.
inline uint32_t Over(uint32_t s, uint32_t d) {
    // The extra sa >> 7 makes both ends exact: alpha 255 gives inv 0 and alpha 0 gives inv 256, so
    // an opaque source replaces the destination and a clear one leaves it alone. Red and blue
    // share one word, alpha and green another, each with eight spare bits above it for the
    // product.
    const uint32_t sa = s >> 24, inv = 256 - sa - (sa >> 7);
    const uint32_t rb = (s & 0xFF00FF) + ((((d & 0xFF00FF) * inv) >> 8) & 0xFF00FF);
    const uint32_t ag = ((s >> 8) & 0xFF00FF) + (((((d >> 8) & 0xFF00FF) * inv) >> 8) & 0xFF00FF);
    return rb | (ag << 8);
}

}  // namespace

void SoftwareRaster::Draw(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* texture,
                          const Mapping& m, float u0, float v0, float u1, float v1, const uint8_t tint[4],
                          int minX, int minY, int maxX, int maxY, int ox, int oy) {
    // All bounds here are inclusive and in the mapping's pixels, so the clip and the target's own
    // edges are shifted by the origin. With ox = 100 and a target 50 wide, x can run from 100 to
    // 149, and each write goes to x - ox.
    const int cx0 = std::max({minX, clip.x + ox, ox}),
              cx1 = std::min({maxX, clip.x + clip.w - 1 + ox, target->w - 1 + ox});
    const int cy0 = std::max({minY, clip.y + oy, oy}),
              cy1 = std::min({maxY, clip.y + clip.h - 1 + oy, target->h - 1 + oy});
    if (cx0 > cx1 || cy0 > cy1) return;
    // Samples stay inside the piece so the slices of a 9-sliced image never bleed into each other.
    // Fixed point 16.16 from here on; positions are of texel corners (centre minus half a texel).
    const int32_t lo_u = static_cast<int32_t>(u0 * 65536),
                  hi_u = std::max(lo_u, static_cast<int32_t>((u1 - 1) * 65536));
    // The upper limit is one texel short of the edge: for a piece from 10 to 20 it is 19.0, where
    // the weight of row 20 is zero. The max keeps the limits in order for a piece thinner than a
    // texel, as std::clamp requires.
    const int32_t lo_v = static_cast<int32_t>(v0 * 65536),
                  hi_v = std::max(lo_v, static_cast<int32_t>((v1 - 1) * 65536));
    const int tw = texture->w, th = texture->h;
    const auto* tex = static_cast<const uint8_t*>(texture->pixels);
    const int pitch = texture->pitch;
    // Per-channel factors of the tint on 0..256; colour factors never exceed alpha's, so premultiplied
    // values stay premultiplied and the two-channels-at-once sums below never carry.
    auto f = [](uint32_t x) { return x + (x >> 7); };
    // Stretches 255 to 256 so that multiplying and shifting right by 8 returns a value unchanged
    // at full strength; 128 becomes 129 and 0 stays 0.
    const uint32_t fa = f(tint[3]);
    const uint32_t fr = f(tint[0] * tint[3] / 255), fg = f(tint[1] * tint[3] / 255),
                   fb = f(tint[2] * tint[3] / 255);
    const bool plainTint = tint[0] == 255 && tint[1] == 255 && tint[2] == 255;
    const bool untinted = plainTint && fa == 256;  // the tint's product would give every value back
    // Texture step per target pixel along a row; an image shown at half its width has ua = 2 and
    // so du = 131072.
    const int32_t du = static_cast<int32_t>(m.ua * 65536), dv = static_cast<int32_t>(m.va * 65536);
    auto lerp2 = [](uint32_t a, uint32_t b, uint32_t w) {
        const uint32_t rb = (((a & 0xFF00FF) * (256 - w) + (b & 0xFF00FF) * w) >> 8) & 0xFF00FF;
        const uint32_t ag = ((((a >> 8) & 0xFF00FF) * (256 - w) + ((b >> 8) & 0xFF00FF) * w) >> 8) & 0xFF00FF;
        return rb | (ag << 8);
    };
    for (int y = cy0; y <= cy1; ++y) {
        // Pixels are tested and sampled at their centres, hence the half added here and to the x
        // bounds below.
        const float py = static_cast<float>(y) + 0.5f;
        // The row's span without the clip fixes where the samples start, so a clipped draw steps to the
        // very samples an unclipped one uses.
        float sa = static_cast<float>(minX) + 0.5f, sb = static_cast<float>(maxX) + 0.5f;
        Narrow(m.ua, m.ub * py + m.uc, u0, u1, sa, sb);
        Narrow(m.va, m.vb * py + m.vc, v0, v1, sa, sb);
        if (sa > sb) continue;
        // First pixel whose centre is not left of the span: sa = 3.2 gives 3, with its centre at
        // 3.5. The floor below does the same for the right end, so sb = 7.2 ends at pixel 6.
        const int first = std::max(minX, static_cast<int>(std::ceil(sa - 0.5f)));
        const int xs = std::max({cx0, first});
        const int xe = std::min(cx1, static_cast<int>(std::floor(sb - 0.5f)));
        if (xs > xe) continue;
        auto* dst =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + (y - oy) * target->pitch);
        // Taking off half a texel makes a whole number mean a texel's centre: u = 10.5 becomes
        // 10.0, which is texel 10 with no share of its neighbour. Pixels cut off by the clip are
        // skipped in whole integer steps, so rounding matches that of an unclipped row.
        int32_t u = static_cast<int32_t>(
                        (m.ua * (static_cast<float>(first) + 0.5f) + m.ub * py + m.uc - 0.5f) * 65536) +
                    (xs - first) * du;
        int32_t v = static_cast<int32_t>(
                        (m.va * (static_cast<float>(first) + 0.5f) + m.vb * py + m.vc - 0.5f) * 65536) +
                    (xs - first) * dv;
        // Shared by both loops: the wide one moves x, u and v on, and the one-pixel loop carries
        // on from there.
        int x = xs;
#if defined(__SSE2__)
        if (gWide) {
            // Two pixels at a time, a channel to each 16-bit lane: the same products and shifts as the
            // one-pixel path below, so the two give the very same pixels.
            const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
            // _mm_set_epi16 takes the highest lane first, so this order puts blue in lanes 0 and 4
            // and alpha in lanes 3 and 7, matching the unpacked pixels.
            const __m128i factors =
                untinted ? full
                : plainTint
                    ? _mm_set1_epi16(static_cast<short>(fa))
                    : _mm_set_epi16(static_cast<short>(fa), static_cast<short>(fr), static_cast<short>(fg),
                                    static_cast<short>(fb), static_cast<short>(fa), static_cast<short>(fr),
                                    static_cast<short>(fg), static_cast<short>(fb));
            // Fetches the four texels around a position and the top eight bits of each fraction as
            // weights. The neighbours are held at the last column and row, so a sample on the
            // texture's edge doesn't read past it.
            const auto texels = [&](int32_t pu, int32_t pv, uint32_t q[4], uint32_t& wu, uint32_t& wv) {
                const int32_t cu = std::clamp(pu, lo_u, hi_u), cv = std::clamp(pv, lo_v, hi_v);
                const int iu = cu >> 16, iv = cv >> 16;
                wu = (static_cast<uint32_t>(cu) >> 8) & 255, wv = (static_cast<uint32_t>(cv) >> 8) & 255;
                const int iu1 = std::min(iu + 1, tw - 1), iv1 = std::min(iv + 1, th - 1);
                const auto* r0 = reinterpret_cast<const uint32_t*>(tex + iv * pitch);
                const auto* r1 = reinterpret_cast<const uint32_t*>(tex + iv1 * pitch);
                q[0] = r0[iu], q[1] = r0[iu1], q[2] = r1[iu], q[3] = r1[iu1];
            };
            const auto pair = [&](uint32_t a, uint32_t b) {
                return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)),
                                                            _mm_cvtsi32_si128(static_cast<int>(b))),
                                         zero);
            };
            // The weights add up to 256, so the sum is at most 255 * 256 = 65280. That fits an
            // unsigned 16-bit lane, which is why the shift has to be the logical one.
            const auto lerp = [](__m128i a, __m128i b, __m128i w, __m128i w256) {
                return _mm_srli_epi16(
                    _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(w256, w)), _mm_mullo_epi16(b, w)), 8);
            };
            for (; x + 1 <= xe; x += 2, u += 2 * du, v += 2 * dv) {
                uint32_t qa[4], qb[4], wua, wva, wub, wvb;
                texels(u, v, qa, wua, wva);
                texels(u + du, v + dv, qb, wub, wvb);
                // Skips only when both pixels are clear. If just one is, its inv is 256 and the
                // blend writes its destination back unchanged.
                if (((qa[0] | qa[1] | qa[2] | qa[3] | qb[0] | qb[1] | qb[2] | qb[3]) >> 24) == 0) continue;
                // Lanes 0-3 the first pixel's b, g, r, a; lanes 4-7 the second's.
                const __m128i wu = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(wua)),
                                                      _mm_set1_epi16(static_cast<short>(wub)));
                const __m128i wv = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(wva)),
                                                      _mm_set1_epi16(static_cast<short>(wvb)));
                const __m128i top = lerp(pair(qa[0], qb[0]), pair(qa[1], qb[1]), wu, full);
                const __m128i bottom = lerp(pair(qa[2], qb[2]), pair(qa[3], qb[3]), wu, full);
                __m128i src = lerp(top, bottom, wv, full);
                if (!untinted) src = _mm_srli_epi16(_mm_mullo_epi16(src, factors), 8);
                // Source over: inv = 256 - sa - sa / 128 per pixel, in every lane of it.
                const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
                const __m128i inv = _mm_sub_epi16(_mm_sub_epi16(full, sa), _mm_srli_epi16(sa, 7));
                uint32_t* out = dst + (x - ox);
                __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)), zero);
                d = _mm_add_epi16(src, _mm_srli_epi16(_mm_mullo_epi16(d, inv), 8));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(d, d));
            }
        }
#endif
        // Takes the odd last pixel after the wide loop, or the whole row when that loop is off or
        // not built.
        for (; x <= xe; ++x, u += du, v += dv) {
            const int32_t cu = std::clamp(u, lo_u, hi_u), cv = std::clamp(v, lo_v, hi_v);
            const int iu = cu >> 16, iv = cv >> 16;
            const uint32_t wu = (static_cast<uint32_t>(cu) >> 8) & 255,
                           wv = (static_cast<uint32_t>(cv) >> 8) & 255;
            const int iu1 = std::min(iu + 1, tw - 1), iv1 = std::min(iv + 1, th - 1);
            const auto* r0 = reinterpret_cast<const uint32_t*>(tex + iv * pitch);
            const auto* r1 = reinterpret_cast<const uint32_t*>(tex + iv1 * pitch);
            const uint32_t p00 = r0[iu], p10 = r0[iu1], p01 = r1[iu], p11 = r1[iu1];
            if ((p00 | p10 | p01 | p11) >> 24 == 0) continue;  // fully transparent texels
            uint32_t s = lerp2(lerp2(p00, p10, wu), lerp2(p01, p11, wu), wv);
            if (untinted) {
                // Opaque over anything is itself (Over gives s back exactly): most of a bar's inside.
                if ((s >> 24) == 255)
                    dst[x - ox] = s;
                else if (s >> 24)
                    dst[x - ox] = Over(s, dst[x - ox]);
                continue;
            }
            // With a white tint every colour factor equals fa, so two channels can be scaled at
            // once. At tint alpha 128, fa is 129 and a channel of 255 becomes 128.
            if (plainTint) {
                s = ((((s & 0xFF00FF) * fa) >> 8) & 0xFF00FF) |
                    (((((s >> 8) & 0xFF00FF) * fa) >> 8 & 0xFF00FF) << 8);
            } else {
                s = (((s >> 24) * fa >> 8) << 24) | ((((s >> 16) & 255) * fr >> 8) << 16) |
                    ((((s >> 8) & 255) * fg >> 8) << 8) | ((s & 255) * fb >> 8);
            }
            // A faint tint can round the alpha down to zero; the colours are then zero too, and
            // blending would change nothing.
            if ((s >> 24) == 0) continue;
            dst[x - ox] = Over(s, dst[x - ox]);
        }
    }
}

void SoftwareRaster::SetWide(bool on) {
    gWide = on;
}

void SoftwareRaster::Blend(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* image, int x, int y,
                           const int* rows) {
    // Inclusive limits in target pixels, cut to the image, the clip and the target; an image
    // wholly outside leaves the loops nothing to do.
    const int x0 = std::max({x, clip.x, 0}),
              x1 = std::min({x + image->w - 1, clip.x + clip.w - 1, target->w - 1});
    const int y0 = std::max({y, clip.y, 0}),
              y1 = std::min({y + image->h - 1, clip.y + clip.h - 1, target->h - 1});
    for (int ty = y0; ty <= y1; ++ty) {
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + ty * target->pitch);
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(image->pixels) +
                                                            (ty - y) * image->pitch);
        // The spans count from the image's left edge and end one past the last column: with x =
        // 10, a pair of 3 and 7 covers target columns 13 to 16. The array needs a pair for each
        // image row, as CoveredRows gives.
        const int from = rows ? std::max(x0, x + rows[2 * (ty - y)]) : x0;
        const int to = rows ? std::min(x1, x + rows[2 * (ty - y) + 1] - 1) : x1;
        // No test for clear pixels: over a clear source the blend gives the destination back exactly,
        // and the loop without a branch runs several pixels at a time.
        for (int tx = from; tx <= to; ++tx) dst[tx] = Over(src[tx - x], dst[tx]);
    }
}

std::vector<int> SoftwareRaster::CoveredRows(const SDL_Surface* image) {
    std::vector<int> rows(static_cast<size_t>(image->h) * 2, 0);
    for (int y = 0; y < image->h; ++y) {
        const auto* src =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(image->pixels) + y * image->pitch);
        // These starting values survive in a row with no coverage, giving a first column beyond
        // the last, so Blend's loop doesn't run for it.
        int first = image->w, last = 0;
        for (int x = 0; x < image->w; ++x)
            if (src[x] >> 24) {
                // Gaps inside a row stay in its span: coverage at columns 1 and 3 alone gives 1
                // and 4, and the clear column 2 is blended without effect.
                first = std::min(first, x);
                last = x + 1;
            }
        rows[static_cast<size_t>(2 * y)] = first;
        rows[static_cast<size_t>(2 * y + 1)] = last;
    }
    return rows;
}

}  // namespace engine
