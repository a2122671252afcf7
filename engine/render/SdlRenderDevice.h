#pragma once
// The SDL implementation of RenderDevice, for a window's renderer or an offscreen software surface.
// Sprite textures are loaded on first use (a bounded cache); drawing converts the device's bottom-left,
// y-up pixels to SDL's top-left ones. In a window a rotate-and-scale placement goes through the copy
// path and only a real skew falls back to textured triangles; offscreen, rotated, mirrored and skewed
// pieces go through SoftwareRaster, which filters smoothly at a fraction of the software renderer's cost.
#include <memory>
#include <set>
#include <string>

#include "engine/render/FontCache.h"
#include "engine/render/LruCache.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RotationCache.h"

struct SDL_Texture;
struct SDL_Color;

namespace engine {

class SdlRenderDevice final : public RenderDevice {
public:
    // Takes ownership of renderer (and of surface when given, the offscreen target).
    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, std::string assetsDir);
    ~SdlRenderDevice() override;

    int Width() const override;
    int Height() const override;
    void Clear(Color c) override;
    void SetClip(const ViewRect* rect) override;
    void DrawSprite(const Sprite& sprite, const Affine2& toScreen, Color tint,
                    const SpriteDrawOptions& options) override;
    void DrawText(const std::string& text, const TextStyle& style, const Affine2& toScreen,
                  Vec2 boxSize) override;
    Vec2 MeasureText(const std::string& text, const TextStyle& style, float wrapWidth) override;
    std::string MissingGlyphs(const std::string& text) override;
    void FillRect(const ViewRect& rect, Color c) override;
    void FillQuad(const Vec2 corners[4], Color c) override;
    void Present() override;
    bool SavePng(const std::string& path, std::string& error) override;
    bool ReadPixels(std::vector<uint32_t>& argb, std::string& error) override;
    bool KeepsPixels() const override { return _surface || _windowRaster; }
    void PresentRects(const std::vector<ViewRect>& rects) override;
    void ClearRect(const ViewRect& rect, Color c) override;
    bool CopyPixels(const ViewRect& rect, std::vector<uint32_t>& pixels) override;
    bool PastePixels(const ViewRect& rect, const ViewRect& from,
                     const std::vector<uint32_t>& pixels) override;
    ViewRect SpriteExtent(const Sprite& sprite, const Affine2& toScreen,
                          const SpriteDrawOptions& options) override;
    ViewRect TextExtent(const std::string& text, const TextStyle& style, const Affine2& toScreen,
                        Vec2 boxSize) override;

    size_t CachedTextures() const { return _textures.Size(); }
    // Off: software drawing scales sprites on every draw again, as it did before sizes were kept (for
    // the frame benchmark's comparison; such frames cannot be drawn in parts exactly).
    void SetKeptSizes(bool on) { _keepSizes = on; }
    size_t CachedTextLines() const { return _fonts->CachedLines(); }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // premultiplied copy for the software rasteriser (offscreen only)
        SDL_Surface* source = nullptr;  // the image as loaded, for tinted copies (offscreen only)
        int width = 0, height = 0;
        bool opaque = false;  // no texel lets anything through
    };
    // A piece of a texture: a rectangle of local units and the texture pixels (top-left origin) it shows.
    struct Patch {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
    };

    const Texture* GetTexture(const std::string& file);
    // Offscreen only: the image with a tint baked in, so the blit takes the software renderer's fast
    // path instead of its per-pixel colour modulation. Null when it cannot be made.
    SDL_Texture* GetTinted(const std::string& file, const Texture& base, Color tint);
    // `keep` names the texture's image (file and tint) when a copy at its shown size may be kept.
    void DrawPatch(SDL_Texture* texture, SDL_Surface* pixels, const Patch& p, const Affine2& toScreen,
                   Color tint, const std::string* keep = nullptr);
    // The piece `src` of the texture scaled once to w x h and kept (software drawing only), so drawing
    // it is a plain copy; `baked` says the tint is in it too. Null when there is nothing to keep or it
    // cannot be made.
    // Copies a piece; `plain` (software drawing, no tint) with an opaque image (`_opaqueDraw`) skips
    // blending.
    void CopyOpaque(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst, bool plain);
    bool _opaqueDraw = false;  // the image being drawn is opaque
    SDL_Texture* KeptSize(const std::string& name, SDL_Texture* texture, const SDL_Rect& src, int w, int h,
                          SDL_Color tint, bool& baked);
    void RasterPatch(SDL_Surface* pixels, const Patch& p, const Affine2& m, Color tint, const Vec2 q[4]);
    // Where the rasteriser draws: the offscreen surface, or the window's pixels under a software renderer.
    SDL_Surface* RasterTarget() const;
    // The rectangle in the raster target's top-left pixels; false unless it lies inside a 32-bit target.
    bool TargetRect(const ViewRect& rect, SDL_Surface*& target, SDL_Rect& out);
    const Texture* WithPixels(const std::string& file, const Texture* tex);
    static bool HasGpu();
    friend std::unique_ptr<RenderDevice> RenderDevice::ForWindow(SDL_Window*, const std::string&);
    bool _windowRaster = false;
    bool _keepSizes = true;
    void DrawLines(const std::string& text, const TextStyle& style, const Affine2& toScreen, Vec2 boxSize,
                   int px, int outlinePx, Color color);

    SDL_Renderer* _renderer;
    SDL_Surface* _surface;
    std::string _assetsDir;
    LruCache<std::string, Texture> _textures;
    LruCache<std::string, SDL_Texture*> _tinted;
    LruCache<std::string, SDL_Texture*> _kept;
    LruCache<std::string, SDL_Texture*> _keptTinted;
    RotationCache _turned;
    uint64_t _frames = 0;  // frames presented, for telling the turned pieces of one frame from the next
    std::set<std::string> _reported;
    ViewRect _clip{};
    bool _clipped = false;
    std::unique_ptr<FontCache> _fonts;
};

}  // namespace engine
