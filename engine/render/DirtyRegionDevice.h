#pragma once
// Draws a frame only where it differs from the last one. The frame's drawing is recorded, each command
// with the rectangle of the surface it can touch; at Present the list is matched against the last
// frame's, and the rectangles of the commands that came, went or changed are drawn again from the whole
// list, clipped to them, onto the target, which still holds the last frame. A frame at rest draws
// nothing. Outside those rectangles every pixel is covered by the same commands in the same order as
// before, so the result equals the frame drawn whole, pixel for pixel. A region that changes frame after
// frame (an idle animation, a swinging bar) keeps an image of what lies under its changes: while those
// commands stay the same, the region starts from that image and only the commands above it are drawn.
// A target that does not keep its pixels (a GPU's back buffer) gets every frame whole.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class DirtyRegionDevice final : public RenderDevice {
public:
    explicit DirtyRegionDevice(RenderDevice& target);
    ~DirtyRegionDevice() override;

    // The next frame is drawn whole (the window was resized, exposed or drawn on by someone else).
    void Invalidate();
    // Off: every frame is drawn whole, as without this device (for comparing the two).
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // What the last Present drew again (surface pixels, origin bottom-left); empty at rest.
    const std::vector<ViewRect>& LastRegions() const { return _regions; }
    // The share of the surface the last Present drew again (0 at rest, 1 drawn whole).
    float LastShare() const { return _share; }
    // How many of the last Present's regions started from a kept image of what lies under them.
    int LastFromKept() const { return _fromKept; }

    int Width() const override { return _target.Width(); }
    int Height() const override { return _target.Height(); }
    void Clear(Color c) override;
    void SetClip(const ViewRect* rect) override;
    void DrawSprite(const Sprite& sprite, const Affine2& toScreen, Color tint,
                    const SpriteDrawOptions& options = {}) override;
    void DrawText(const std::string& text, const TextStyle& style, const Affine2& toScreen,
                  Vec2 boxSize) override;
    Vec2 MeasureText(const std::string& text, const TextStyle& style, float wrapWidth) override {
        return _target.MeasureText(text, style, wrapWidth);
    }
    std::string MissingGlyphs(const std::string& text) override { return _target.MissingGlyphs(text); }
    void FillRect(const ViewRect& rect, Color c) override;
    void FillQuad(const Vec2 corners[4], Color c) override;
    // Draws the changed regions onto the target (once a frame); Present then shows them.
    void Flush();
    void Present() override;
    bool SavePng(const std::string& path, std::string& error) override {
        Flush();
        return _target.SavePng(path, error);
    }
    bool ReadPixels(std::vector<uint32_t>& argb, std::string& error) override {
        Flush();
        return _target.ReadPixels(argb, error);
    }

    struct Command;
    struct Backdrop;

private:
    Command& Next(int kind);
    // Sets the rectangle the command can touch: the last frame's when it is the same command at the same
    // place, else from `extent` (the target's measure of it).
    template <class Extent>
    void Bound(Command& c, Extent extent);
    void Replay(const Command& c, const ViewRect* region);
    std::vector<ViewRect> Changed();
    void DrawRegion(const ViewRect& region, const std::vector<ViewRect>& lastRegions);
    // How many of the commands touching the region (`touching`, indices into the frame) a kept image
    // already holds; 0 when none does. The image is put in place.
    size_t FromBackdrop(const ViewRect& region, const std::vector<size_t>& touching);
    // Keeps what the first `under` commands touching the region draw, around it, and puts it in place;
    // false when it cannot (the region is then drawn from nothing).
    bool MakeBackdrop(const ViewRect& region, const std::vector<size_t>& touching, size_t under);

    RenderDevice& _target;
    std::vector<Command> _frame, _last;  // the first _count and _lastCount of them are in use
    size_t _count = 0, _lastCount = 0;
    ViewRect _clip{};
    bool _clipped = false;
    bool _whole = true, _enabled = true;
    bool _flushed = false, _drewWhole = true;
    std::vector<ViewRect> _regions;
    float _share = 1;
    std::vector<char> _fresh;  // per command of the frame: it came or changed since the last one
    std::vector<Backdrop> _backdrops;
    std::vector<size_t> _touching;
    uint64_t _tick = 0;
    int _fromKept = 0, _made = 0;
    ViewRect _size{};  // the surface's size at the last frame
};

}  // namespace engine
