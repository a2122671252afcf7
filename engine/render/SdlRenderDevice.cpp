/*
 * Draws sprites, text and plain shapes through an SDL renderer, into a window or an offscreen
 * surface, turning the callers' y-up coordinates into SDL's y-down ones. Sprites and text lines
 * are cut into textured patches, and DrawPatch picks the way to put each one down. In software,
 * scaled, tinted and turned pieces are cached so that a repeated draw is cheap. Turned ones are
 * written straight into the target's pixels, so queued renderer commands are flushed first.
 * Present or PresentRects ends a frame and advances the count that the cache of turned pieces
 * relies on.
 */
#include "engine/render/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/io/FileBytes.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

constexpr size_t kMaxTextures = 512;
constexpr size_t kMaxTinted = 256;
constexpr size_t kMaxKept = 192;
// A limit on area, not on each side: KeptSize declines to keep a scaled copy with more pixels than
// this.
constexpr int kMaxKeptPixels = 2560 * 2560;
constexpr size_t kMaxKeptTinted = 96;
// Also an area: 200 x 100 is 20000 pixels and passes the limit of 25600, while 200 x 200 does not.
constexpr int kMaxBakedPixels = 160 * 160;
// A budget in bytes (8 MiB), unlike the entry counts above.
constexpr size_t kTurnedBytes = 8u << 20;

Uint8 Channel(float v) {
    // Clamped before scaling, so a colour beyond 0..1 cannot wrap around in eight bits. 0.5 gives
    // 127.5 and rounds to 128.
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// The upright box around four corners.
ViewRect BoxOf(const Vec2 q[4]) {
    float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, q[i].x), maxX = std::max(maxX, q[i].x);
        minY = std::min(minY, q[i].y), maxY = std::max(maxY, q[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// True when no pixel of the image lets anything through.
bool Opaque(SDL_Surface* image) {
    if (!image->format->Amask) return true;
    // One known layout puts alpha in the top byte, whatever the file's own format was. If the
    // conversion fails the answer is false, which only means that the image is blended as usual.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w && opaque; ++x) opaque = (row[x] >> 24) == 255;
    }
    SDL_FreeSurface(s);
    return opaque;
}

bool IsNonZero(Vec2 v) {
    // One component is enough: a size of (5, 0) counts as given and does not fall back to the
    // sprite's own size.
    return v.x != 0 || v.y != 0;
}

}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::ForWindow(SDL_Window* window, const std::string& assetsDir) {
    if (!window) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);  // the player's override, when set
    // A driver named in the hint decides by itself; the search for a GPU runs only when there is
    // none.
    const bool software = driver ? SDL_strcasecmp(driver, "software") == 0 : !SdlRenderDevice::HasGpu();
    // The software renderer presents through the window's own pixels; otherwise SDL would present them
    // through an OpenGL texture and load the whole GL driver for nothing.
    if (software) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_Renderer* r = SDL_CreateRenderer(
        window, -1, software && !driver ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return nullptr;
    auto device = std::make_unique<SdlRenderDevice>(r, nullptr, assetsDir);
    SDL_RendererInfo info{};
    // The renderer is asked what it really is, because the accelerated request can end in the
    // software fallback. The flag opens the paths that touch the window's pixels directly:
    // RasterTarget, WithPixels and PresentRects.
    device->_windowRaster = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    return device;
}

bool SdlRenderDevice::HasGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a render node, or told to, Mesa runs OpenGL on the CPU: it starts slower, weighs about
    // 80 MiB more and draws no faster than SDL's software renderer with the rasteriser below.
    if (const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
        forced && *forced && std::string(forced) != "0")
        return false;
    std::error_code ec;
    // With an error code passed in, a missing directory gives an empty loop instead of an
    // exception, and the function then answers false.
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

std::unique_ptr<RenderDevice> RenderDevice::Offscreen(int width, int height, const std::string& assetsDir) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        // Until the device is built the surface belongs to this function, so a failure here has to
        // free it; afterwards the device's destructor does.
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::make_unique<SdlRenderDevice>(r, s, assetsDir);
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, std::string assetsDir)
    : _renderer(renderer),
      _surface(surface),
      _assetsDir(std::move(assetsDir)),
      _textures(kMaxTextures,
                [](Texture& t) {
                    SDL_DestroyTexture(t.texture);
                    SDL_FreeSurface(t.pixels);
                    // Only offscreen devices fill in source. SDL_FreeSurface ignores null, so a
                    // window's textures go through the same release.
                    SDL_FreeSurface(t.source);
                }),
      _tinted(kMaxTinted, [](SDL_Texture*& t) { SDL_DestroyTexture(t); }),
      _kept(kMaxKept, [](SDL_Texture*& t) { SDL_DestroyTexture(t); }),
      _keptTinted(kMaxKeptTinted, [](SDL_Texture*& t) { SDL_DestroyTexture(t); }),
      _turned(kTurnedBytes),
      _fonts(std::make_unique<FontCache>(
          renderer, (std::filesystem::path(_assetsDir) / "fonts" / "game-bold.ttf").string(),
          // The CJK faces, subset to the catalogues' characters; FontCache::Prefer relies on this order.
          std::vector<std::string>{(std::filesystem::path(_assetsDir) / "fonts" / "cjk-ja.otf").string(),
                                   (std::filesystem::path(_assetsDir) / "fonts" / "cjk-ko.otf").string(),
                                   (std::filesystem::path(_assetsDir) / "fonts" / "cjk-zh.otf").string()})) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::~SdlRenderDevice() {
    // Every cached texture belongs to the renderer, so they go before it.
    _turned.Clear();
    _kept.Clear();
    _keptTinted.Clear();
    _tinted.Clear();
    _textures.Clear();
    _fonts.reset();
    SDL_DestroyRenderer(_renderer);
    // The software renderer draws into this surface, so the surface is freed after it.
    if (_surface) SDL_FreeSurface(_surface);
}

int SdlRenderDevice::Width() const {
    int w = 0, h = 0;
    // Asked anew on each call, so a resized window is followed. While a texture is the render
    // target, SDL reports that texture's size instead, which matters in KeptSize.
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int SdlRenderDevice::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

void SdlRenderDevice::Clear(Color c) {
    const SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(_renderer, s.r, s.g, s.b, s.a);
    // SDL clears the whole target whatever the clip is, and writes the colour without blending.
    SDL_RenderClear(_renderer);
}

// Sets the renderer's clip and remembers it for two other places: KeptSize sets it again after
// drawing into a texture, and RasterPatch applies it by hand because its direct writes bypass the
// renderer.
void SdlRenderDevice::SetClip(const ViewRect* rect) {
    _clipped = rect != nullptr;
    if (!rect) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    _clip = *rect;
    const int h = Height();
    // The two edges are rounded, not the width, so neighbouring rectangles share their border. One
    // from 0.4 to 10.6 ends at 11, and the next one, from 10.6, starts at 11.
    const int x0 = static_cast<int>(std::lround(rect->x)),
              x1 = static_cast<int>(std::lround(rect->x + rect->w));
    // The upper edge becomes the smaller y. On a surface 100 high, y = 10 and h = 20 give top 70
    // and bottom 90.
    const int top = h - static_cast<int>(std::lround(rect->y + rect->h));
    const int bottom = h - static_cast<int>(std::lround(rect->y));
    SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(_renderer, &r);
}

const SdlRenderDevice::Texture* SdlRenderDevice::GetTexture(const std::string& file) {
    // An entry without a texture is an image that failed before; it answers null without touching
    // the disk again.
    if (Texture* hit = _textures.Find(file)) return hit->texture ? hit : nullptr;
    const std::string path = (std::filesystem::path(_assetsDir) / file).string();
    Texture t;
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
        t.texture = SDL_CreateTextureFromSurface(_renderer, s);
        t.opaque = Opaque(s);
        t.width = s->w;
        t.height = s->h;
        // Offscreen, two CPU copies stay beside the texture: the premultiplied one feeds
        // RasterPatch, the untouched one feeds GetTinted. The entry then owns the loaded surface,
        // which is why it is freed only in the other branch.
        if (_surface && t.texture) {
            t.pixels = SoftwareRaster::Premultiplied(s);
            t.source = s;
        } else {
            SDL_FreeSurface(s);
        }
    }
    if (t.texture) {
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    } else if (_reported.insert(file).second) {
        // The set of reported names is separate from the texture cache, so a failed file that is
        // tried again after its entry has gone does not warn twice.
        Warn("cannot load image " + path + ": " + SDL_GetError());
    }
    // A failed image is remembered as empty so a missing file costs one attempt, not one per frame.
    Texture& stored = _textures.Put(file, t);
    return stored.texture ? &stored : nullptr;
}

// Returns a copy of the image with the tint multiplied into its texels, so that the renderer can
// copy it without modulation. It needs the CPU copy in source and answers null without one;
// DrawSprite then leaves the tint to the draw.
SDL_Texture* SdlRenderDevice::GetTinted(const std::string& file, const Texture& base, Color tint) {
    if (!base.source) return nullptr;
    const SDL_Color c = ToSdl(tint);
    // The key joins the file name and the four tint channels packed into one number, so each
    // colour of a file has its own entry.
    const std::string key = file + '#' + std::to_string((c.r << 24) | (c.g << 16) | (c.b << 8) | c.a);
    if (SDL_Texture** hit = _tinted.Find(key)) return *hit;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(base.source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return nullptr;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            // Each channel is scaled with integer division: a red of 200 under a tint of 128 gives
            // 200 * 128 / 255 = 100. Alpha is scaled on its own and the colours are not multiplied
            // by it, as the ordinary blend mode set below expects.
            row[x] = (((p >> 24) * c.a / 255) << 24) | ((((p >> 16) & 255) * c.r / 255) << 16) |
                     ((((p >> 8) & 255) * c.g / 255) << 8) | ((p & 255) * c.b / 255);
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, s);
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return _tinted.Put(key, t);
}

// Lays the sprite out as a grid in its local units, one cell normally and three by three when
// sliced, with texel coordinates along the same edges. Each cell is cut to the filled part and
// handed to DrawPatch with the full transform. SpriteExtent repeats the size, pivot and flip
// steps, so a change to them here has to be made there too.
void SdlRenderDevice::DrawSprite(const Sprite& sprite, const Affine2& toScreen, Color tint,
                                 const SpriteDrawOptions& options) {
    if (tint.a <= 0) return;
    const Texture* tex = GetTexture(sprite.file);
    if (!tex) return;
    const float ppu = sprite.ppu > 0 ? sprite.ppu : 1;
    // Metadata pixels may differ from the loaded image (art rasterised at another size): map through.
    const float metaW =
        sprite.pixelWidth > 0 ? static_cast<float>(sprite.pixelWidth) : static_cast<float>(tex->width);
    const float metaH =
        sprite.pixelHeight > 0 ? static_cast<float>(sprite.pixelHeight) : static_cast<float>(tex->height);
    // Texels per metadata pixel. With metadata 100 wide and an image 200 wide sx is 2, so a border
    // of 10 covers 20 texels.
    const float sx = static_cast<float>(tex->width) / metaW, sy = static_cast<float>(tex->height) / metaH;
    // Without a size in the options, the sprite takes its pixels divided by ppu: 100 pixels at 50
    // per unit are 2 units.
    const Vec2 size = IsNonZero(options.size) ? options.size : Vec2{metaW / ppu, metaH / ppu};
    // The pivot is a fraction of the size and lands on the local origin: a pivot of 0.5 with a
    // width of 2 spans -1 to 1.
    const float X0 = -sprite.pivot.x * size.x, X1 = X0 + size.x;
    const float Y0 = -sprite.pivot.y * size.y, Y1 = Y0 + size.y;
    const float texW = static_cast<float>(tex->width), texH = static_cast<float>(tex->height);

    float xs[4], ys[4], us[4], vs[4];
    int cols = 1, rows = 1;
    xs[0] = X0, xs[1] = X1, us[0] = 0, us[1] = texW;
    // Image rows count from the top while local y goes up, so the bottom edge Y0 takes texH and
    // the top edge takes 0.
    ys[0] = Y0, ys[1] = Y1, vs[0] = texH, vs[1] = 0;
    if (options.sliced && sprite.IsSliced()) {
        // The border order is left, bottom, right, top, in metadata pixels. Dividing by ppu gives
        // local units, so the borders keep their thickness when the sprite is drawn larger.
        float bl = sprite.border[0] / ppu, bb = sprite.border[1] / ppu;
        float br = sprite.border[2] / ppu, bt = sprite.border[3] / ppu;
        // Narrower than its two borders: the borders share the space.
        if (bl + br > std::fabs(size.x) && bl + br > 0) {
            // Both sides shrink by one factor: borders of 3 and 1 in a width of 2 become 1.5 and
            // 0.5. The middle column is left with no width, and the loop below skips it.
            const float k = std::fabs(size.x) / (bl + br);
            bl *= k, br *= k;
        }
        if (bb + bt > std::fabs(size.y) && bb + bt > 0) {
            const float k = std::fabs(size.y) / (bb + bt);
            bb *= k, bt *= k;
        }
        cols = rows = 3;
        xs[0] = X0, xs[1] = X0 + bl, xs[2] = X1 - br, xs[3] = X1;
        // The texture side keeps the full borders even when the drawn ones were shrunk above, so a
        // corner is squeezed and not cut off.
        us[0] = 0, us[1] = sprite.border[0] * sx, us[2] = texW - sprite.border[2] * sx, us[3] = texW;
        ys[0] = Y0, ys[1] = Y0 + bb, ys[2] = Y1 - bt, ys[3] = Y1;
        vs[0] = texH, vs[1] = texH - sprite.border[1] * sy, vs[2] = sprite.border[3] * sy, vs[3] = 0;
    }

    // The filled window, at first the whole sprite. For a width from -1 to 1 and an amount of
    // 0.25, origin 0 moves the right edge to -0.5, and origin 1 moves the left edge to 0.5.
    float fx0 = X0, fx1 = X1, fy0 = Y0, fy1 = Y1;
    const float amount = Clamp01(options.fillAmount);
    if (options.fill == FillMethod::Horizontal) {
        if (options.fillOrigin == 0)
            fx1 = X0 + (X1 - X0) * amount;
        else
            fx0 = X1 - (X1 - X0) * amount;
    } else if (options.fill == FillMethod::Vertical) {
        if (options.fillOrigin == 0)
            fy1 = Y0 + (Y1 - Y0) * amount;
        else
            fy0 = Y1 - (Y1 - Y0) * amount;
    }
    // An amount of 0 closes the window, so nothing is drawn.
    if (fx1 <= fx0 || fy1 <= fy0) return;

    // The flip stands on the right, so it acts first, in local space: the sprite mirrors about its
    // pivot before it is placed.
    const Affine2 m = toScreen * Affine2::Scale(options.flipX ? -1.0f : 1.0f, options.flipY ? -1.0f : 1.0f);
    // Only a turned or flipped piece may need CPU pixels, so a window loads them at this point and
    // not for upright sprites.
    if (m.b != 0 || m.c != 0 || m.a < 0 || m.d < 0) tex = WithPixels(sprite.file, tex);
    SDL_Texture* texture = tex->texture;
    const bool upright = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;
    std::string keep = sprite.file;
    // With a tinted copy at hand, the tint is reset to white so that it is not applied twice. The
    // colour then has to be part of the keep name, or KeptSize would return a scaled copy of the
    // plain image or of another tint.
    if (upright && tex->source && !(tint == Color::White())) {
        if (SDL_Texture* tinted = GetTinted(sprite.file, *tex, tint)) {
            texture = tinted;
            const SDL_Color c = ToSdl(tint);
            keep += '#' + std::to_string((c.r << 24) | (c.g << 16) | (c.b << 8) | c.a);
            tint = Color::White();
        }
    }
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            // vs[j + 1] belongs to the upper edge and is the smaller v, so it goes in as v0.
            Patch p{xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j]};
            if (p.x1 - p.x0 <= 1e-6f || p.y1 - p.y0 <= 1e-6f) continue;
            // Clip to the filled part, moving the texture coordinates with the edges.
            const float w = p.x1 - p.x0, h = p.y1 - p.y0;
            const float cx0 = std::max(p.x0, fx0), cx1 = std::min(p.x1, fx1);
            const float cy0 = std::max(p.y0, fy0), cy1 = std::min(p.y1, fy1);
            if (cx1 <= cx0 || cy1 <= cy0) continue;
            // Texels move in step with the cut. A cell from 0 to 2 high with v from 0 to 100,
            // filled up to y = 0.5, gets v0 = 100 * (2 - 0.5) / 2 = 75 and shows its lowest
            // quarter unstretched.
            const float du = p.u1 - p.u0, dv = p.v1 - p.v0;  // v0 is at the top edge (y1)
            Patch c{cx0,
                    cy0,
                    cx1,
                    cy1,
                    p.u0 + du * (cx0 - p.x0) / w,
                    p.v0 + dv * (p.y1 - cy1) / h,
                    p.u0 + du * (cx1 - p.x0) / w,
                    p.v0 + dv * (p.y1 - cy0) / h};
            // Handed to CopyOpaque through a member. A tinted copy is left out because its alpha
            // may be lower than the file's, and the flag is reset after the call so that text,
            // which also goes through DrawPatch, does not inherit it.
            _opaqueDraw = tex->opaque && texture == tex->texture;
            DrawPatch(texture, tex->pixels, c, m, tint, &keep);
            _opaqueDraw = false;
        }
    }
}

// Chooses how one textured rectangle reaches the target. A turned piece with CPU pixels goes to
// RasterPatch when the target's pixels can be written, an axis-aligned one is copied, from a kept
// scaled image where possible, another rotation uses SDL's rotated copy, and a skewed piece
// becomes two triangles. A null keep means that no scaled copy is stored.
void SdlRenderDevice::DrawPatch(SDL_Texture* texture, SDL_Surface* pixels, const Patch& p, const Affine2& m,
                                Color tint, const std::string* keep) {
    const float H = static_cast<float>(Height()), W = static_cast<float>(Width());
    const Vec2 q[4] = {m.Apply({p.x0, p.y0}), m.Apply({p.x1, p.y0}), m.Apply({p.x1, p.y1}),
                       m.Apply({p.x0, p.y1})};
    float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
    for (const Vec2& v : q) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    // Pieces wholly outside the surface stop here, before any texture state is changed or any
    // cache is filled.
    if (maxX < 0 || maxY < 0 || minX > W || minY > H) return;

    const SDL_Color col = ToSdl(tint);
    SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(texture, col.a);
    const bool software = _surface || _windowRaster;

    // The images of the local x and y axes on the surface. Their lengths are the scale in pixels
    // per unit, and a scale of nearly zero leaves nothing to draw or to divide by.
    const Vec2 u{m.a, m.b}, v{m.c, m.d};
    const float lu = u.Length(), lv = v.Length();
    if (lu < 1e-6f || lv < 1e-6f) return;
    // The dot product is measured against both lengths, so the test depends on the angle between
    // the axes and not on the sprite's scale.
    const bool skewed = std::fabs(u.Dot(v)) > 1e-3f * lu * lv;
    // A negative cross product means mirrored. The last test is the sine of the turn, so tiny
    // rounding errors in the matrix do not send an upright piece to the rasteriser.
    const bool turned = skewed || u.Cross(v) < 0 || std::fabs(u.y) > 1e-4f * lu;
    if (pixels && turned && RasterTarget()) {
        RasterPatch(pixels, p, m, tint, q);
        return;
    }
    if (!skewed) {
        const int sx0 = static_cast<int>(std::lround(p.u0)), sy0 = static_cast<int>(std::lround(p.v0));
        // At least one texel each way, so that a very thin slice still has something to sample.
        const SDL_Rect src{sx0, sy0, std::max(1, static_cast<int>(std::lround(p.u1)) - sx0),
                           std::max(1, static_cast<int>(std::lround(p.v1)) - sy0)};
        const bool mirrored = u.Cross(v) < 0;
        // SDL turns clockwise on its y-down screen, hence the minus. A mirrored piece is flipped
        // vertically and then turned to its x axis: a plain horizontal flip has u = (-1, 0), and a
        // vertical flip with a half turn gives the same picture.
        const double angle = -std::atan2(u.y, u.x) * kRad2Deg;
        if (!mirrored && std::fabs(angle) < 0.01) {
            // Axis aligned: snap the edges so the pieces of a sliced sprite meet without seams.
            const SDL_FRect dst{std::round(minX), std::round(H - maxY), std::round(maxX) - std::round(minX),
                                std::round(H - minY) - std::round(H - maxY)};
            const int dw = static_cast<int>(dst.w), dh = static_cast<int>(dst.h);
            // Software scaling costs on every draw and shifts with a clip: scale once, then copy. A tint
            // is baked in as well, so the copy takes the blitter's fast path.
            const bool tinted = col.r != 255 || col.g != 255 || col.b != 255 || col.a != 255;
            // Only worthwhile in software and when there is scaling or tinting to save; an
            // untinted image at its own size is copied directly below.
            if (keep && software && _keepSizes && (dw != src.w || dh != src.h || tinted) && dw > 0 &&
                dh > 0) {
                bool baked = false;
                if (SDL_Texture* kept = KeptSize(*keep, texture, src, dw, dh, col, baked)) {
                    // A baked image already holds the tint, so full modulation avoids applying it
                    // twice. One kept only for its size is tinted during this copy.
                    SDL_SetTextureColorMod(kept, baked ? 255 : col.r, baked ? 255 : col.g,
                                           baked ? 255 : col.b);
                    SDL_SetTextureAlphaMod(kept, baked ? 255 : col.a);
                    const SDL_Rect whole{0, 0, dw, dh};
                    // An unblended copy is offered only without a tint, since a tint's alpha has
                    // to let the background through.
                    CopyOpaque(kept, &whole, &dst, software && !tinted);
                    return;
                }
            }
            CopyOpaque(texture, &src, &dst, software && !tinted);
            return;
        }
        // SDL wants the rectangle before its rotation, so it is rebuilt from the axis lengths
        // around the patch's centre, which is also the point it turns about when none is given.
        const float w = (p.x1 - p.x0) * lu, h = (p.y1 - p.y0) * lv;
        const Vec2 c = m.Apply({(p.x0 + p.x1) * 0.5f, (p.y0 + p.y1) * 0.5f});
        const SDL_FRect dst{c.x - w * 0.5f, H - c.y - h * 0.5f, w, h};
        SDL_RenderCopyExF(_renderer, texture, &src, &dst, angle, nullptr,
                          mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return;
    }
    // Triangles take their tint from the vertices alone.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    int tw = 1, th = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Geometry takes texture coordinates from 0 to 1, so texels are divided by the texture's own
    // size.
    const float iu = 1.0f / static_cast<float>(tw), iv = 1.0f / static_cast<float>(th);
    const SDL_FPoint uv[4] = {
        {p.u0 * iu, p.v1 * iv}, {p.u1 * iu, p.v1 * iv}, {p.u1 * iu, p.v0 * iv}, {p.u0 * iu, p.v0 * iv}};
    SDL_Vertex verts[4];
    for (int i = 0; i < 4; ++i) verts[i] = {{q[i].x, H - q[i].y}, col, uv[i]};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, texture, verts, 4, idx, 6);
}

void SdlRenderDevice::CopyOpaque(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst,
                                 bool plain) {
    // An image without a see-through texel, drawn untinted, covers what lies under it: a plain copy gives
    // what blending gives, several times faster (the background under every redrawn region).
    const bool copy = plain && _opaqueDraw;
    if (copy) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(_renderer, texture, src, dst);
    // The texture is shared through the caches, and its next draw may be tinted, so blending is
    // switched on again.
    if (copy) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

// Returns the source rectangle scaled to w x h as a cached texture, drawing it on first use. Null
// tells the caller to draw the original itself, after too large an area, an unscaled image without
// a baked tint, or a failed texture. baked has a meaning only together with a returned texture.
SDL_Texture* SdlRenderDevice::KeptSize(const std::string& name, SDL_Texture* texture, const SDL_Rect& src,
                                       int w, int h, SDL_Color tint, bool& baked) {
    baked = false;
    if (w * h > kMaxKeptPixels) return nullptr;
    // The source rectangle is part of the name because the nine pieces of a sliced sprite come
    // from one file and would otherwise collide.
    const std::string sized = name + '@' + std::to_string(src.x) + ',' + std::to_string(src.y) + ',' +
                              std::to_string(src.w) + ',' + std::to_string(src.h) + '>' + std::to_string(w) +
                              'x' + std::to_string(h);
    // A tint is baked in too (the blitter's modulation is slow). Tinted images go to their own cache, so
    // a fade, a new image every frame, cannot push the plain ones out.
    // Only small images are baked: a large one fading (a full-screen shade) would make a new large image
    // every frame; those keep their size only and are tinted as they are copied.
    baked = (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255) && w * h <= kMaxBakedPixels;
    // A glow breathing in and out changes its alpha every frame: baked in steps of four levels, one image
    // serves several frames and a whole breath fits the cache, at no visible cost.
    if (baked && tint.a != 255) tint.a = static_cast<Uint8>(std::min(252, (tint.a + 2) & ~3));
    // Rounding the alpha to steps of four sends 126 to 129 all to 128. 254 would round to 256 and
    // is held at 252, so only a full alpha is baked as solid.
    LruCache<std::string, SDL_Texture*>& cache = baked ? _keptTinted : _kept;
    const std::string key =
        baked ? sized + '#' + std::to_string((tint.r << 24) | (tint.g << 16) | (tint.b << 8) | tint.a)
              : sized;
    if (!baked && src.w == w && src.h == h) return nullptr;  // nothing to keep: drawn as it is
    if (SDL_Texture** hit = cache.Find(key)) return *hit;
    SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    // A new image is drawn in the middle of a frame, so the target in use is noted here and put
    // back afterwards.
    SDL_Texture* before = SDL_GetRenderTarget(_renderer);
    if (SDL_SetRenderTarget(_renderer, t) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    // The texels themselves, scaled, with the tint when it is baked: no blending (the draw blends).
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // The source texture serves other draws as well, so its tint and blend mode are saved before
    // they are replaced for this copy.
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &mode);
    const SDL_Color bake = baked ? tint : SDL_Color{255, 255, 255, 255};
    SDL_SetTextureColorMod(texture, bake.r, bake.g, bake.b);
    SDL_SetTextureAlphaMod(texture, bake.a);
    // The new texture has no defined contents yet. Writing without blending stores the source's
    // alpha unchanged, and the blend happens once, when the kept image is drawn.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_renderer, texture, &src, nullptr);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, mode);
    // The old target has to come back before the clip is set: SetClip turns y around with
    // Height(), which would otherwise be the height of the small texture.
    SDL_SetRenderTarget(_renderer, before);
    if (_clipped) SetClip(&_clip);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return cache.Put(key, t);
}

// The surface whose pixels can be read and written directly, or null for a hardware renderer,
// which keeps DrawPatch away from RasterPatch and makes TargetRect refuse.
SDL_Surface* SdlRenderDevice::RasterTarget() const {
    if (_surface) return _surface;
    if (!_windowRaster) return nullptr;
    // Fetched on each use and not stored, because SDL invalidates a window's surface when the
    // window is resized.
    SDL_Window* window = SDL_RenderGetWindow(_renderer);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

const SdlRenderDevice::Texture* SdlRenderDevice::WithPixels(const std::string& file, const Texture* tex) {
    // A window's software renderer keeps no CPU copy until a piece is first drawn turned.
    if (tex->pixels || !_windowRaster) return tex;
    Texture* stored = _textures.Find(file);
    if (!stored) return tex;
    // The image is read from disk again, as the window's entry kept only the texture. If that
    // fails, pixels stays null and DrawPatch falls back to SDL's rotated copy.
    if (SDL_Surface* s = IMG_Load((std::filesystem::path(_assetsDir) / file).string().c_str())) {
        stored->pixels = SoftwareRaster::Premultiplied(s);
        SDL_FreeSurface(s);
    }
    return stored;
}

// Draws one turned patch straight into the target's memory. It inverts the transform so that each
// target pixel finds its texel, then either blends the finished image from the cache or rasterises
// the patch now.
void SdlRenderDevice::RasterPatch(SDL_Surface* pixels, const Patch& p, const Affine2& m, Color tint,
                                  const Vec2 q[4]) {
    // A transform without area has no inverse, and the mapping below divides by det.
    const float det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-9f) return;
    // Queued renderer commands must land before pixels are written directly.
    SDL_RenderFlush(_renderer);
    const float H = static_cast<float>(Height());
    // Texels per local unit, so 100 texels across 2 units give 50.
    const float ku = (p.u1 - p.u0) / (p.x1 - p.x0), kv = (p.v1 - p.v0) / (p.y1 - p.y0);
    // Target pixel (sx, sy) -> device point (sx, H - sy) -> local point through the inverse -> texture.
    SoftwareRaster::Mapping map;
    // ua and ub are the steps in u for one pixel to the right and one pixel down. At a scale of 2
    // without a turn and with 2 texels per unit, ua is 2 * 2 / 4 = 1 and ub is 0.
    map.ua = ku * m.d / det;
    map.ub = ku * m.c / det;
    map.uc = p.u0 + ku * ((-m.d * m.tx - m.c * H + m.c * m.ty) / det - p.x0);
    map.va = kv * m.b / det;
    map.vb = kv * m.a / det;
    // Measured down from the upper edge y1, because v0 lies there.
    map.vc = p.v0 + kv * (p.y1 - (m.b * m.tx + m.a * H - m.a * m.ty) / det);
    float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, q[i].x), maxX = std::max(maxX, q[i].x);
        minY = std::min(minY, q[i].y), maxY = std::max(maxY, q[i].y);
    }
    SDL_Surface* target = RasterTarget();
    SDL_Rect clip{0, 0, target->w, target->h};
    // Direct writes do not see the renderer's clip, so it is applied here with the same rounding
    // as in SetClip; otherwise the two kinds of drawing would end on different pixels.
    if (_clipped) {
        const int x0 = static_cast<int>(std::lround(_clip.x)),
                  x1 = static_cast<int>(std::lround(_clip.x + _clip.w));
        const int top = static_cast<int>(H) - static_cast<int>(std::lround(_clip.y + _clip.h));
        const int bottom = static_cast<int>(H) - static_cast<int>(std::lround(_clip.y));
        clip = {x0, top, x1 - x0, bottom - top};
    }
    const SDL_Color c = ToSdl(tint);
    const uint8_t t[4] = {c.r, c.g, c.b, c.a};
    // Rounded outwards so that partly covered pixels are included. Both ends count: 10.2 to 13.5
    // gives 10 to 14, and the key's width is 14 - 10 + 1 = 5.
    const int bx0 = static_cast<int>(std::floor(minX)), by0 = static_cast<int>(std::floor(H - maxY));
    const int bx1 = static_cast<int>(std::ceil(maxX)), by1 = static_cast<int>(std::ceil(H - minY));
    // The same piece in the same place as before is blended from its finished image.
    const RotationCache::Key key{
        pixels,        map,           p.u0, p.v0, p.u1, p.v1, {t[0], t[1], t[2], t[3]},
        bx1 - bx0 + 1, by1 - by0 + 1, bx0,  by0};
    // The key describes the whole piece and leaves the clip out, so the regions of one frame share
    // an entry. The call comes before the target is locked, as it may draw the image first.
    const RotationCache::Image* image = _turned.Get(key, _frames);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    if (image)
        SoftwareRaster::Blend(target, clip, image->pixels, bx0, by0, image->rows.data());
    else
        SoftwareRaster::Draw(target, clip, pixels, map, p.u0, p.v0, p.u1, p.v1, t, bx0, by0, bx1, by1);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

void SdlRenderDevice::FillRect(const ViewRect& rect, Color c) {
    if (c.a <= 0) return;
    const SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(_renderer, s.r, s.g, s.b, s.a);
    // Opaque fills skip blending: a full-screen blended fill in software costs several milliseconds.
    SDL_SetRenderDrawBlendMode(_renderer, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const float H = static_cast<float>(Height());
    // SDL measures from the top to the rectangle's upper edge: at a height of 100, y = 10 and h =
    // 20 start at 70.
    const SDL_FRect r{rect.x, H - rect.y - rect.h, rect.w, rect.h};
    SDL_RenderFillRectF(_renderer, &r);
    // Blending is the state the constructor sets, so each function that changes it puts it back.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::FillQuad(const Vec2 corners[4], Color c) {
    if (c.a <= 0) return;
    // An upright quad (a shade over the screen) is a rectangle: the software renderer fills those
    // several times faster than triangles.
    const Vec2* q = corners;
    // Two corner orders are accepted, starting along x or along y. The comparison is exact, so a
    // quad turned even slightly takes the triangles.
    const bool upright = (q[0].x == q[3].x && q[1].x == q[2].x && q[0].y == q[1].y && q[2].y == q[3].y) ||
                         (q[0].y == q[3].y && q[1].y == q[2].y && q[0].x == q[1].x && q[2].x == q[3].x);
    if (upright) {
        // Corners 0 and 2 are opposite each other, so their minimum and maximum give the rectangle
        // in either winding. One without area draws nothing.
        const float x0 = std::min(q[0].x, q[2].x), x1 = std::max(q[0].x, q[2].x);
        const float y0 = std::min(q[0].y, q[2].y), y1 = std::max(q[0].y, q[2].y);
        if (x1 > x0 && y1 > y0) FillRect({x0, y0, x1 - x0, y1 - y0}, c);
        return;
    }
    const float H = static_cast<float>(Height());
    const SDL_Color s = ToSdl(c);
    SDL_Vertex verts[4];
    for (int i = 0; i < 4; ++i) verts[i] = {{corners[i].x, H - corners[i].y}, s, {0, 0}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, nullptr, verts, 4, idx, 6);
}

// Unlike FillRect this does not skip a transparent colour: the pixels are replaced, alpha
// included.
void SdlRenderDevice::ClearRect(const ViewRect& rect, Color c) {
    const SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(_renderer, s.r, s.g, s.b, s.a);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    const float H = static_cast<float>(Height());
    const SDL_FRect r{rect.x, H - rect.y - rect.h, rect.w, rect.h};
    SDL_RenderFillRectF(_renderer, &r);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::PresentRects(const std::vector<ViewRect>& rects) {
    // Only a software window can show parts of a frame; for the other devices the whole frame goes
    // through Present.
    SDL_Window* window = _windowRaster ? SDL_RenderGetWindow(_renderer) : nullptr;
    if (!window) {
        Present();
        return;
    }
    // Counted before the early return, so that a frame without changes still counts as a frame for
    // the cache of turned pieces. The branch above leaves the counting to Present.
    ++_frames;
    if (rects.empty()) return;  // nothing changed: the window shows the frame already
    // The window's pixels are shown as they stand, so drawing that is still queued has to reach
    // them first.
    SDL_RenderFlush(_renderer);
    const int h = Height();
    std::vector<SDL_Rect> out;
    out.reserve(rects.size());
    for (const ViewRect& r : rects) {
        // Rounded outwards, so that a pixel touched in part is shown too: 10.3 to 15.5 becomes 10
        // to 16.
        const int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.w));
        const int y0 = static_cast<int>(std::floor(r.y)), y1 = static_cast<int>(std::ceil(r.y + r.h));
        out.push_back({x0, h - y1, x1 - x0, y1 - y0});
    }
    SDL_UpdateWindowSurfaceRects(window, out.data(), static_cast<int>(out.size()));
}

// Finds the writable surface and turns a y-up rectangle into its pixels. It answers false if the
// surface cannot be reached, if the rectangle is empty, or if any part of it lies outside; nothing
// is cut to fit, so the copies that follow need no bounds checks.
bool SdlRenderDevice::TargetRect(const ViewRect& rect, SDL_Surface*& target, SDL_Rect& out) {
    target = RasterTarget();
    // CopyPixels and PastePixels move pixels as 32-bit values, so other depths are refused.
    if (!target || target->format->BytesPerPixel != 4) return false;
    const int x0 = static_cast<int>(std::lround(rect.x)), x1 = static_cast<int>(std::lround(rect.x + rect.w));
    const int y0 = static_cast<int>(std::lround(rect.y)), y1 = static_cast<int>(std::lround(rect.y + rect.h));
    out = {x0, target->h - y1, x1 - x0, y1 - y0};
    return out.w > 0 && out.h > 0 && out.x >= 0 && out.y >= 0 && out.x + out.w <= target->w &&
           out.y + out.h <= target->h;
}

bool SdlRenderDevice::CopyPixels(const ViewRect& rect, std::vector<uint32_t>& pixels) {
    SDL_Surface* target = nullptr;
    SDL_Rect r{};
    if (!TargetRect(rect, target, r)) return false;
    // Queued renderer commands must land before the pixels are read.
    SDL_RenderFlush(_renderer);
    pixels.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    // Copied row by row because a surface's row may be longer than its pixels, while the saved
    // rows lie close together.
    const auto* src = static_cast<const Uint8*>(target->pixels) + r.y * target->pitch + r.x * 4;
    for (int y = 0; y < r.h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(r.w),
                    src + y * target->pitch, static_cast<size_t>(r.w) * 4);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

bool SdlRenderDevice::PastePixels(const ViewRect& rect, const ViewRect& from,
                                  const std::vector<uint32_t>& pixels) {
    SDL_Surface* target = nullptr;
    SDL_Rect r{}, f{};
    if (!TargetRect(rect, target, r) || !TargetRect(from, target, f)) return false;
    // The part must lie within the rectangle that was copied, and the buffer must have exactly
    // that rectangle's size, or the offsets below would read the wrong pixels or run past the end.
    if (r.x < f.x || r.y < f.y || r.x + r.w > f.x + f.w || r.y + r.h > f.y + f.h ||
        pixels.size() != static_cast<size_t>(f.w) * static_cast<size_t>(f.h))
        return false;
    SDL_RenderFlush(_renderer);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    auto* dst = static_cast<Uint8*>(target->pixels) + r.y * target->pitch + r.x * 4;
    // The first pixel wanted inside the saved block. For a block at (10, 20) that is 50 wide and a
    // part at (14, 22), that is 2 * 50 + 4 = 104.
    const uint32_t* src =
        pixels.data() + static_cast<size_t>(r.y - f.y) * static_cast<size_t>(f.w) + (r.x - f.x);
    for (int y = 0; y < r.h; ++y)
        std::memcpy(dst + y * target->pitch, src + static_cast<size_t>(y) * static_cast<size_t>(f.w),
                    static_cast<size_t>(r.w) * 4);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

// The box of the whole sprite from the same size, pivot and flip steps as DrawSprite. A partial
// fill is not taken off, and an image that cannot be loaded gives an empty box because it draws
// nothing.
ViewRect SdlRenderDevice::SpriteExtent(const Sprite& sprite, const Affine2& toScreen,
                                       const SpriteDrawOptions& options) {
    const Texture* tex = GetTexture(sprite.file);
    if (!tex) return {};
    const float ppu = sprite.ppu > 0 ? sprite.ppu : 1;
    const float metaW =
        sprite.pixelWidth > 0 ? static_cast<float>(sprite.pixelWidth) : static_cast<float>(tex->width);
    const float metaH =
        sprite.pixelHeight > 0 ? static_cast<float>(sprite.pixelHeight) : static_cast<float>(tex->height);
    const Vec2 size = IsNonZero(options.size) ? options.size : Vec2{metaW / ppu, metaH / ppu};
    const float x0 = -sprite.pivot.x * size.x, y0 = -sprite.pivot.y * size.y;
    const Affine2 m = toScreen * Affine2::Scale(options.flipX ? -1.0f : 1.0f, options.flipY ? -1.0f : 1.0f);
    const Vec2 q[4] = {m.Apply({x0, y0}), m.Apply({x0 + size.x, y0}), m.Apply({x0 + size.x, y0 + size.y}),
                       m.Apply({x0, y0 + size.y})};
    return BoxOf(q);
}

// Follows the layout of DrawLines without drawing and joins the boxes of the lines. Wrapping,
// alignment and outline have to stay in step with DrawText and DrawLines, or the box would no
// longer match the pixels they touch.
ViewRect SdlRenderDevice::TextExtent(const std::string& text, const TextStyle& style, const Affine2& toScreen,
                                     Vec2 boxSize) {
    if (text.empty() || style.fontSize <= 0) return {};
    const int px = std::clamp(static_cast<int>(std::lround(style.fontSize)), 1, 512);
    if (!_fonts->Usable(px)) return {};
    const float wrap = style.wrap && boxSize.x > 0 ? boxSize.x : 0;
    const auto lines =
        TextLayout::Lines(text, wrap, [&](const std::string& s) { return _fonts->Measure(s, px); });
    // Where DrawLines puts each line's image (the outlined one is the larger).
    const int o = style.outline && style.outlineWidth > 0 && style.outlineColor.a * style.color.a > 0
                      ? std::max(1, static_cast<int>(std::lround(style.outlineWidth)))
                      : 0;
    const float lineH = _fonts->LineSkip(px) * style.lineSpacing;
    const float total = lineH * static_cast<float>(lines.size());
    const int a = static_cast<int>(style.align);
    const int row = a / 3, col = a % 3;
    float top = row == 0 ? boxSize.y * 0.5f : (row == 1 ? total * 0.5f : -boxSize.y * 0.5f + total);
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool any = false;
    for (const std::string& line : lines) {
        const FontCache::Line* fill = _fonts->Get(line, px, 0);
        const FontCache::Line* tex = o > 0 ? _fonts->Get(line, px, o) : fill;
        if (fill && tex) {
            const float left = col == 0 ? -boxSize.x * 0.5f
                                        : (col == 1 ? -fill->width * 0.5f : boxSize.x * 0.5f - fill->width);
            const float lx0 = left - static_cast<float>(o), ly1 = top + static_cast<float>(o);
            const float lx1 = lx0 + static_cast<float>(std::max(tex->width, fill->width + 2 * o));
            const float ly0 = ly1 - static_cast<float>(std::max(tex->height, fill->height + 2 * o));
            // The first line sets the box by itself; joined to the starting zeros, it would be
            // stretched to the origin.
            x0 = any ? std::min(x0, lx0) : lx0, x1 = any ? std::max(x1, lx1) : lx1;
            y0 = any ? std::min(y0, ly0) : ly0, y1 = any ? std::max(y1, ly1) : ly1;
            any = true;
        }
        // A line without an image still takes its height, so blank lines push the following ones
        // down.
        top -= lineH;
    }
    if (!any) return {};
    // The corners are transformed before the box is taken, so turned text gets the upright box
    // around it.
    const Vec2 q[4] = {toScreen.Apply({x0, y0}), toScreen.Apply({x1, y0}), toScreen.Apply({x1, y1}),
                       toScreen.Apply({x0, y1})};
    return BoxOf(q);
}

void SdlRenderDevice::Present() {
    ++_frames;
    // An offscreen surface has nothing to show; it only needs its queued drawing to land.
    if (_surface)
        SDL_RenderFlush(_renderer);
    else
        SDL_RenderPresent(_renderer);
}

bool SdlRenderDevice::SavePng(const std::string& path, std::string& error) {
    const int w = Width(), h = Height();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        error = std::string("cannot make a screenshot surface: ") + SDL_GetError();
        return false;
    }
    // Read through the renderer and not from _surface, so it serves windows as well.
    bool ok =
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (!ok) error = std::string("cannot read the frame: ") + SDL_GetError();
    std::string png;
    // Each step runs only while ok holds, so error keeps the reason of the first failure.
    if (ok && !PngEncoder::Encode(shot, png)) {
        ok = false;
        error = std::string("cannot encode the image: ") + IMG_GetError();
    }
    SDL_FreeSurface(shot);
    // The file appears whole or not at all: a full disk leaves no truncated image behind.
    std::string why;
    if (ok && !FileBytes::WriteWhole(path, png, why)) {
        ok = false;
        error = path + " " + why;
    }
    return ok;
}

bool SdlRenderDevice::ReadPixels(std::vector<uint32_t>& argb, std::string& error) {
    argb.assign(static_cast<size_t>(Width()) * static_cast<size_t>(Height()), 0);
    // The row length is the width times four bytes, which matches a vector without gaps between
    // rows.
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), Width() * 4) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool RenderDevice::SavePixelsPng(const std::vector<uint32_t>& argb, int width, int height,
                                 const std::string& path, std::string& error) {
    // The surface made below trusts the given dimensions, so a vector of any other length is
    // refused before it can be read past its end.
    if (width <= 0 || height <= 0 ||
        argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        error = "cannot write " + path + ": the pixels do not fill " + std::to_string(width) + " x " +
                std::to_string(height);
        return false;
    }
    // The surface borrows the vector's memory and does not copy it. Freeing the surface leaves the
    // pixels alone, and argb has to outlive the encoding.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        error = std::string("cannot make a screenshot surface: ") + SDL_GetError();
        return false;
    }
    std::string png;
    bool ok = PngEncoder::Encode(s, png);
    if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    std::string why;
    if (ok && !FileBytes::WriteWhole(path, png, why)) {
        ok = false;
        error = path + ": " + why;
    }
    return ok;
}

std::string SdlRenderDevice::MissingGlyphs(const std::string& text) {
    return _fonts->Missing(text);
}

Vec2 SdlRenderDevice::MeasureText(const std::string& text, const TextStyle& style, float wrapWidth) {
    // The preferred fallback font affects the widths, so it is chosen before anything is measured.
    _fonts->Prefer(style.language);
    const int px = std::clamp(static_cast<int>(std::lround(style.fontSize)), 1, 512);
    const auto lines = TextLayout::Lines(text, style.wrap ? wrapWidth : 0,
                                         [&](const std::string& s) { return _fonts->Measure(s, px); });
    const float lineH = _fonts->LineSkip(px) * style.lineSpacing;
    // The width is that of the first line only, so for wrapped text the height is what shows that
    // there are more lines.
    return {lines.empty() ? 0 : _fonts->Measure(lines.front(), px), lineH * static_cast<float>(lines.size())};
}

// Draws the text in up to two passes of DrawLines, the outline first and the fill over it, so that
// the wider outline image does not cover the letters.
void SdlRenderDevice::DrawText(const std::string& text, const TextStyle& style, const Affine2& toScreen,
                               Vec2 boxSize) {
    if (text.empty() || style.fontSize <= 0) return;
    _fonts->Prefer(style.language);
    // Fonts are opened at whole pixel sizes, so 39.6 becomes 40, and the limits hold extreme sizes
    // between 1 and 512.
    const int px = std::clamp(static_cast<int>(std::lround(style.fontSize)), 1, 512);
    if (!_fonts->Usable(px)) {
        if (_reported.insert("#font").second) Warn(_fonts->LastError());
        return;
    }
    if (style.outline && style.outlineWidth > 0 && style.outlineColor.a * style.color.a > 0) {
        // A thin outline does not vanish in the rounding: 0.3 becomes 1 pixel.
        const int o = std::max(1, static_cast<int>(std::lround(style.outlineWidth)));
        // The outline's alpha is multiplied by the text's, so both fade together: 0.8 at a text
        // alpha of 0.5 is drawn at 0.4.
        DrawLines(text, style, toScreen, boxSize, px, o,
                  style.outlineColor.WithAlpha(style.outlineColor.a * style.color.a));
    }
    if (style.color.a > 0) DrawLines(text, style, toScreen, boxSize, px, 0, style.color);
}

// Breaks the text into lines and places them in a box around the local origin, from the top down.
// Both passes of DrawText come through here with the same layout, and only the image and its
// margin differ.
void SdlRenderDevice::DrawLines(const std::string& text, const TextStyle& style, const Affine2& toScreen,
                                Vec2 boxSize, int px, int outlinePx, Color color) {
    const float wrap = style.wrap && boxSize.x > 0 ? boxSize.x : 0;
    const auto lines =
        TextLayout::Lines(text, wrap, [&](const std::string& s) { return _fonts->Measure(s, px); });
    const float lineH = _fonts->LineSkip(px) * style.lineSpacing;
    const float total = lineH * static_cast<float>(lines.size());
    // The enum runs in rows of three, so MiddleRight, number 5, gives row 1 and column 2.
    // Reordering TextAlign would break this and TextExtent alike.
    const int a = static_cast<int>(style.align);
    const int row = a / 3, col = a % 3;  // row 0 upper, 1 middle, 2 lower; col 0 left, 1 centre, 2 right
    // The upper edge of the first line. In a box 200 high with 60 of text, upper starts at 100,
    // middle at 30 and lower at -40, where the last line ends at -100.
    float top = row == 0 ? boxSize.y * 0.5f : (row == 1 ? total * 0.5f : -boxSize.y * 0.5f + total);
    for (const std::string& line : lines) {
        const FontCache::Line* fill = _fonts->Get(line, px, 0);
        if (fill) {
            // The position comes from the fill's width in both passes, so the outline stays
            // centred on the letters.
            float left = col == 0 ? -boxSize.x * 0.5f
                                  : (col == 1 ? -fill->width * 0.5f : boxSize.x * 0.5f - fill->width);
            const FontCache::Line* tex = outlinePx > 0 ? _fonts->Get(line, px, outlinePx) : fill;
            if (tex) {
                // An outlined line is rasterised larger by the outline on every side.
                const float o = static_cast<float>(outlinePx);
                // Moving the larger image out by the outline's width puts its letters exactly over
                // those of the fill.
                const float x0 = left - o, y1 = top + o;
                const Patch p{x0,
                              y1 - tex->height,
                              x0 + tex->width,
                              y1,
                              0,
                              0,
                              static_cast<float>(tex->width),
                              static_cast<float>(tex->height)};
                // Without CPU pixels and without a keep name, text bypasses both RasterPatch and
                // the scaled copies.
                DrawPatch(tex->texture, nullptr, p, toScreen, color);
            }
        }
        top -= lineH;
    }
}

}  // namespace engine
