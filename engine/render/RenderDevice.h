#pragma once
// The drawing surface: a window's renderer or an offscreen software surface (headless screenshots).
// All coordinates are pixels of the surface, origin bottom-left, y up. Textures and fonts are loaded
// on first use and kept.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace engine {

enum class FillMethod { None, Horizontal, Vertical };

struct SpriteDrawOptions {
    // Drawn size in sprite units; zero means the sprite's own size. Sliced sprites keep their borders.
    Vec2 size{0, 0};
    bool sliced = false;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;  // 0: from left/bottom, 1: from right/top
    bool flipX = false, flipY = false;
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    float fontSize = 48;  // pixels of the surface
    Color color = Color::White();
    bool outline = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 3;  // pixels of the surface
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;
    std::string language;  // the shown language: which fallback font draws shared CJK characters
};

class RenderDevice {
public:
    // A device drawing into a window (hardware accelerated when possible).
    static std::unique_ptr<RenderDevice> ForWindow(SDL_Window* window, const std::string& assetsDir);
    // An offscreen software surface of the given size.
    static std::unique_ptr<RenderDevice> Offscreen(int width, int height, const std::string& assetsDir);
    virtual ~RenderDevice() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Clear(Color c) = 0;
    // Limits drawing to a rectangle of the surface; null removes the limit.
    virtual void SetClip(const ViewRect* rect) = 0;
    // toScreen maps sprite-local units (pivot at the origin, y up) to surface pixels.
    virtual void DrawSprite(const Sprite& sprite, const Affine2& toScreen, Color tint,
                            const SpriteDrawOptions& options = {}) = 0;
    // Text laid out in a box of boxSize surface pixels whose centre toScreen maps from the origin.
    virtual void DrawText(const std::string& text, const TextStyle& style, const Affine2& toScreen,
                          Vec2 boxSize) = 0;
    // Size in surface pixels the text would take (first line width, total height).
    virtual Vec2 MeasureText(const std::string& text, const TextStyle& style, float wrapWidth) = 0;
    // The characters of text that none of the device's fonts can draw (UTF-8; empty when all can).
    virtual std::string MissingGlyphs(const std::string& text) {
        (void)text;
        return {};
    }
    virtual void FillRect(const ViewRect& rect, Color c) = 0;
    // A solid quad (for lines and simple shapes), corners in surface pixels, counter-clockwise.
    virtual void FillQuad(const Vec2 corners[4], Color c) = 0;
    virtual void Present() = 0;

    // --- for drawing only what changed (DirtyRegionDevice) ---
    // True when the surface still holds the last frame at the next one (a software surface); a GPU's
    // back buffer does not.
    virtual bool KeepsPixels() const { return false; }
    // Shows the frame where only these rectangles changed (surface pixels, origin bottom-left).
    virtual void PresentRects(const std::vector<ViewRect>& rects) {
        (void)rects;
        Present();
    }
    // Fills a rectangle with this colour as it is (no blending), as Clear does the whole surface.
    virtual void ClearRect(const ViewRect& rect, Color c) { FillRect(rect, c); }
    // Rectangles of the surface that hold every pixel the sprite or the text would touch (the whole
    // surface where the device cannot tell).
    virtual ViewRect SpriteExtent(const Sprite& sprite, const Affine2& toScreen,
                                  const SpriteDrawOptions& options) {
        (void)sprite, (void)toScreen, (void)options;
        return Whole();
    }
    virtual ViewRect TextExtent(const std::string& text, const TextStyle& style, const Affine2& toScreen,
                                Vec2 boxSize) {
        (void)text, (void)style, (void)toScreen, (void)boxSize;
        return Whole();
    }
    // The surface's own pixels in a rectangle of whole pixels inside it, rows from the top, for putting
    // back later (DirtyRegionDevice keeps what lies under a region's changes); false where the surface
    // cannot be copied so.
    virtual bool CopyPixels(const ViewRect& rect, std::vector<uint32_t>& pixels) {
        (void)rect, (void)pixels;
        return false;
    }
    // Puts back the part `rect` of pixels CopyPixels took from the rectangle `from`; false when it cannot.
    virtual bool PastePixels(const ViewRect& rect, const ViewRect& from,
                             const std::vector<uint32_t>& pixels) {
        (void)rect, (void)from, (void)pixels;
        return false;
    }
    ViewRect Whole() const { return {0, 0, static_cast<float>(Width()), static_cast<float>(Height())}; }
    // Writes the surface to a PNG file; false with the reason in error.
    virtual bool SavePng(const std::string& path, std::string& error) = 0;
    // The surface's pixels as 0xAARRGGBB, rows from the top; false (with the reason) where unsupported.
    virtual bool ReadPixels(std::vector<uint32_t>& argb, std::string& error) {
        (void)argb;
        error = "this surface cannot be read";
        return false;
    }
    // Writes width x height pixels (0xAARRGGBB, rows from the top) to a PNG file with their alpha.
    static bool SavePixelsPng(const std::vector<uint32_t>& argb, int width, int height,
                              const std::string& path, std::string& error);

    // Where the device reports assets it cannot load (each file once); silent when unset.
    void SetWarningSink(std::function<void(const std::string&)> sink) { _warn = std::move(sink); }

protected:
    void Warn(const std::string& message) const {
        if (_warn) _warn(message);
    }

private:
    std::function<void(const std::string&)> _warn;
};

}  // namespace engine
