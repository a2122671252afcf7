#include "engine/render/DirtyRegionDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

enum Kind { kClear, kSprite, kText, kFill, kQuad };

// More regions than this, or more of the surface than this share, and the frame is drawn whole: each
// region walks the whole list.
constexpr size_t kMaxRegions = 24;
constexpr float kWholeShare = 0.6f;
// How far the matcher looks ahead for a command that only moved in the list.
constexpr size_t kLookAhead = 8;
// Kept images of what lies under changing regions: how many, how much of the surface in all, how many
// made in one frame, and the grid their edges snap out to, so an image outlasts small changes of its region.
constexpr size_t kMaxBackdrops = 8;
constexpr float kBackdropShare = 0.15f;
constexpr int kMadePerFrame = 2;
constexpr float kBackdropGrid = 16;

ViewRect Intersect(const ViewRect& a, const ViewRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Empty(const ViewRect& r) {
    return r.w <= 0 || r.h <= 0;
}

bool Overlap(const ViewRect& a, const ViewRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Contains(const ViewRect& outer, const ViewRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

ViewRect Snapped(const ViewRect& r) {
    const float x0 = std::floor(r.x / kBackdropGrid) * kBackdropGrid;
    const float y0 = std::floor(r.y / kBackdropGrid) * kBackdropGrid;
    return {x0, y0, std::ceil((r.x + r.w) / kBackdropGrid) * kBackdropGrid - x0,
            std::ceil((r.y + r.h) / kBackdropGrid) * kBackdropGrid - y0};
}

ViewRect Union(const ViewRect& a, const ViewRect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Whole pixels around the rectangle, one more on each side for rounding and filtering.
ViewRect Outward(const ViewRect& r) {
    const float x0 = std::floor(r.x) - 1, y0 = std::floor(r.y) - 1;
    return {x0, y0, std::ceil(r.x + r.w) + 1 - x0, std::ceil(r.y + r.h) + 1 - y0};
}

bool Same(const Affine2& a, const Affine2& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameOptions(const SpriteDrawOptions& a, const SpriteDrawOptions& b) {
    return a.size == b.size && a.sliced == b.sliced && a.fill == b.fill && a.fillAmount == b.fillAmount &&
           a.fillOrigin == b.fillOrigin && a.flipX == b.flipX && a.flipY == b.flipY;
}

bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.fontSize == b.fontSize && a.color == b.color && a.outline == b.outline &&
           a.outlineColor == b.outlineColor && a.outlineWidth == b.outlineWidth && a.align == b.align &&
           a.wrap == b.wrap && a.lineSpacing == b.lineSpacing && a.language == b.language;
}

}  // namespace

// One drawing call as recorded: what it draws, under which clip, and where it can touch the surface.
struct DirtyRegionDevice::Command {
    int kind = kClear;
    ViewRect bounds;  // surface pixels it may touch, within its clip
    bool clipped = false;
    ViewRect clip;
    Color color;  // the clear or fill colour, the sprite's tint
    // A sprite: the fields drawing reads, handed to the target as they are (no name, no physics outlines).
    Sprite sprite;
    std::string text;
    Affine2 toScreen;
    SpriteDrawOptions options;
    TextStyle style;
    Vec2 box;  // the text's box; a fill's origin and size go in clip-free `rect`
    ViewRect rect;
    Vec2 quad[4];

    bool operator==(const Command& o) const {
        if (kind != o.kind || clipped != o.clipped) return false;
        if (clipped && std::memcmp(&clip, &o.clip, sizeof clip) != 0) return false;
        switch (kind) {
            case kClear:
                return color == o.color;
            case kSprite:
                return color == o.color && Same(toScreen, o.toScreen) &&
                       sprite.pixelWidth == o.sprite.pixelWidth &&
                       sprite.pixelHeight == o.sprite.pixelHeight && sprite.ppu == o.sprite.ppu &&
                       sprite.pivot == o.sprite.pivot &&
                       std::memcmp(sprite.border, o.sprite.border, sizeof sprite.border) == 0 &&
                       SameOptions(options, o.options) && sprite.file == o.sprite.file;
            case kText:
                return Same(toScreen, o.toScreen) && box == o.box && SameStyle(style, o.style) &&
                       text == o.text;
            case kFill:
                return color == o.color && std::memcmp(&rect, &o.rect, sizeof rect) == 0;
            default:
                return color == o.color && std::memcmp(quad, o.quad, sizeof quad) == 0;
        }
    }
};

// The pixels of `rect` with only the commands `under` drawn (those that touch it, in the frame's order).
struct DirtyRegionDevice::Backdrop {
    ViewRect rect;
    std::vector<Command> under;
    std::vector<uint32_t> pixels;
    uint64_t used = 0;
};

DirtyRegionDevice::DirtyRegionDevice(RenderDevice& target) : _target(target) {}
DirtyRegionDevice::~DirtyRegionDevice() = default;

void DirtyRegionDevice::Invalidate() {
    _whole = true;
    _backdrops.clear();
}

DirtyRegionDevice::Command& DirtyRegionDevice::Next(int kind) {
    _flushed = false;
    // The commands of two frames ago are filled in again: their strings keep their storage.
    if (_count == _frame.size()) _frame.emplace_back();
    Command& c = _frame[_count++];
    c.kind = kind;
    c.clipped = _clipped;
    c.clip = _clip;
    return c;
}

template <class Extent>
void DirtyRegionDevice::Bound(Command& c, Extent extent) {
    // The same command at the same place in the last frame touches the same pixels: most of a frame is.
    const size_t at = _count - 1;
    const ViewRect whole = Whole();
    if (at < _lastCount && std::memcmp(&_size, &whole, sizeof whole) == 0 && _last[at] == c) {
        c.bounds = _last[at].bounds;
        return;
    }
    const ViewRect bounds = Intersect(Outward(extent()), whole);
    c.bounds = _clipped ? Intersect(bounds, _clip) : bounds;
}

void DirtyRegionDevice::Clear(Color c) {
    // The clear ignores the clip, as the target's does.
    const bool clipped = _clipped;
    _clipped = false;
    Command& cmd = Next(kClear);
    cmd.color = c;
    Bound(cmd, [&] { return Whole(); });
    _clipped = clipped;
}

void DirtyRegionDevice::SetClip(const ViewRect* rect) {
    _clipped = rect != nullptr;
    if (rect) _clip = *rect;
}

void DirtyRegionDevice::DrawSprite(const Sprite& sprite, const Affine2& toScreen, Color tint,
                                   const SpriteDrawOptions& options) {
    if (tint.a <= 0) return;
    Command& c = Next(kSprite);
    c.color = tint;
    c.sprite.file = sprite.file;
    c.sprite.pixelWidth = sprite.pixelWidth;
    c.sprite.pixelHeight = sprite.pixelHeight;
    c.sprite.ppu = sprite.ppu;
    c.sprite.pivot = sprite.pivot;
    std::memcpy(c.sprite.border, sprite.border, sizeof c.sprite.border);
    c.toScreen = toScreen;
    c.options = options;
    Bound(c, [&] { return _target.SpriteExtent(c.sprite, toScreen, options); });
}

void DirtyRegionDevice::DrawText(const std::string& text, const TextStyle& style, const Affine2& toScreen,
                                 Vec2 boxSize) {
    if (text.empty()) return;
    Command& c = Next(kText);
    c.text = text;
    c.style = style;
    c.toScreen = toScreen;
    c.box = boxSize;
    Bound(c, [&] { return _target.TextExtent(text, style, toScreen, boxSize); });
}

void DirtyRegionDevice::FillRect(const ViewRect& rect, Color c) {
    if (c.a <= 0) return;
    Command& cmd = Next(kFill);
    cmd.rect = rect;
    cmd.color = c;
    Bound(cmd, [&] { return rect; });
}

void DirtyRegionDevice::FillQuad(const Vec2 corners[4], Color c) {
    if (c.a <= 0) return;
    ViewRect box{corners[0].x, corners[0].y, 0, 0};
    for (int i = 1; i < 4; ++i) box = Union(box, {corners[i].x, corners[i].y, 0, 0});
    Command& cmd = Next(kQuad);
    std::memcpy(cmd.quad, corners, sizeof cmd.quad);
    cmd.color = c;
    Bound(cmd, [&] { return box; });
}

void DirtyRegionDevice::Replay(const Command& c, const ViewRect* region) {
    if (c.kind == kClear) {
        if (region) {
            _target.SetClip(region);
            _target.ClearRect(*region, c.color);
        } else {
            _target.SetClip(nullptr);
            _target.Clear(c.color);
        }
        return;
    }
    ViewRect clip = c.clipped ? c.clip : Whole();
    if (region) clip = Intersect(clip, *region);
    if (c.clipped || region)
        _target.SetClip(&clip);
    else
        _target.SetClip(nullptr);
    switch (c.kind) {
        case kSprite:
            _target.DrawSprite(c.sprite, c.toScreen, c.color, c.options);
            break;
        case kText:
            _target.DrawText(c.text, c.style, c.toScreen, c.box);
            break;
        case kFill:
            _target.FillRect(c.rect, c.color);
            break;
        default:
            _target.FillQuad(c.quad, c.color);
            break;
    }
}

std::vector<ViewRect> DirtyRegionDevice::Changed() {
    // Match the two lists in order (a common subsequence); what is left over on either side changed.
    std::vector<ViewRect> rects;
    _fresh.assign(_count, 0);
    size_t i = 0, j = 0;
    const auto gone = [&](size_t k) {
        if (!Empty(_last[k].bounds)) rects.push_back(_last[k].bounds);
    };
    const auto came = [&](size_t k) {
        _fresh[k] = 1;
        if (!Empty(_frame[k].bounds)) rects.push_back(_frame[k].bounds);
    };
    while (i < _lastCount && j < _count) {
        if (_last[i] == _frame[j]) {
            ++i, ++j;
            continue;
        }
        size_t skipNew = 0, skipOld = 0;
        for (size_t k = 1; k <= kLookAhead && j + k < _count && !skipNew; ++k)
            if (_last[i] == _frame[j + k]) skipNew = k;
        for (size_t k = 1; k <= kLookAhead && i + k < _lastCount && !skipOld; ++k)
            if (_last[i + k] == _frame[j]) skipOld = k;
        if (skipNew && (!skipOld || skipNew <= skipOld)) {
            for (size_t k = 0; k < skipNew; ++k) came(j + k);
            j += skipNew;
        } else if (skipOld) {
            for (size_t k = 0; k < skipOld; ++k) gone(i + k);
            i += skipOld;
        } else {
            gone(i++);
            came(j++);
        }
    }
    for (; i < _lastCount; ++i) gone(i);
    for (; j < _count; ++j) came(j);
    // Overlapping rectangles become one, until none overlap.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < rects.size() && !merged; ++a)
            for (size_t b = a + 1; b < rects.size(); ++b)
                if (Overlap(rects[a], rects[b])) {
                    rects[a] = Union(rects[a], rects[b]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
                    merged = true;
                    break;
                }
    }
    return rects;
}

size_t DirtyRegionDevice::FromBackdrop(const ViewRect& region, const std::vector<size_t>& touching) {
    // The kept image that holds the most of the region's first commands, exactly as they are now: the
    // commands it holds that touch the region must be the region's first ones, in the same order.
    Backdrop* best = nullptr;
    size_t most = 0;
    for (Backdrop& b : _backdrops) {
        if (!Contains(b.rect, region)) continue;
        size_t n = 0;
        bool same = true;
        for (const Command& c : b.under) {
            if (!Overlap(c.bounds, region)) continue;
            if (n >= touching.size() || !(c == _frame[touching[n]])) {
                same = false;
                break;
            }
            ++n;
        }
        if (same && n > most) best = &b, most = n;
    }
    if (!best || !_target.PastePixels(region, best->rect, best->pixels)) return 0;
    best->used = _tick;
    return most;
}

bool DirtyRegionDevice::MakeBackdrop(const ViewRect& region, const std::vector<size_t>& touching,
                                     size_t under) {
    const ViewRect whole = Whole();
    const float budget = kBackdropShare * whole.w * whole.h;
    // Around the region, grown over the image it replaces (the same animation's box of an earlier frame).
    ViewRect rect = Intersect(Snapped(region), whole);
    for (const Backdrop& b : _backdrops)
        if (Overlap(b.rect, rect)) rect = Union(rect, b.rect);
    if (rect.w * rect.h > budget) return false;
    std::vector<uint32_t> shown;
    if (!_target.CopyPixels(rect, shown)) return false;
    Backdrop made;
    made.rect = rect;
    made.used = _tick;
    // Every command before the region's first changed one that touches the larger rectangle.
    const size_t stop = under < touching.size() ? touching[under] : _count;
    for (size_t i = 0; i < stop; ++i)
        if (Overlap(_frame[i].bounds, rect)) {
            Replay(_frame[i], &rect);
            made.under.push_back(_frame[i]);
        }
    const bool kept = _target.CopyPixels(rect, made.pixels);
    // The surface shows the last frame again around the region, and the kept image in it.
    _target.PastePixels(rect, rect, shown);
    if (!kept || !_target.PastePixels(region, rect, made.pixels)) return false;
    std::erase_if(_backdrops, [&](const Backdrop& b) { return Overlap(b.rect, rect); });
    _backdrops.push_back(std::move(made));
    // The least recently used go first while there are too many or they hold too much.
    const auto total = [&] {
        float sum = 0;
        for (const Backdrop& b : _backdrops) sum += b.rect.w * b.rect.h;
        return sum;
    };
    while (_backdrops.size() > kMaxBackdrops || total() > budget) {
        auto oldest = std::min_element(_backdrops.begin(), _backdrops.end(),
                                       [](const Backdrop& a, const Backdrop& b) { return a.used < b.used; });
        _backdrops.erase(oldest);
    }
    ++_made;
    return true;
}

void DirtyRegionDevice::DrawRegion(const ViewRect& region, const std::vector<ViewRect>& lastRegions) {
    _touching.clear();
    for (size_t i = 0; i < _count; ++i)
        if (Overlap(_frame[i].bounds, region)) _touching.push_back(i);
    size_t from = FromBackdrop(region, _touching);
    if (from > 0) {
        ++_fromKept;
    } else {
        // Worth keeping: more than the clear lies under the region's first change, and the last frame
        // changed much the same place (an animation in place, not a one-off nor a bar on its way).
        size_t under = 0;
        while (under < _touching.size() && !_fresh[_touching[under]]) ++under;
        const bool again = std::any_of(lastRegions.begin(), lastRegions.end(),
                                       [&](const ViewRect& r) { return Contains(Snapped(r), region); });
        if (under >= 2 && again && _made < kMadePerFrame && MakeBackdrop(region, _touching, under))
            from = under;
    }
    for (size_t i = from; i < _touching.size(); ++i) Replay(_frame[_touching[i]], &region);
}

void DirtyRegionDevice::Flush() {
    if (_flushed) return;
    _flushed = true;
    const ViewRect whole = Whole();
    const float area = whole.w * whole.h;
    ++_tick;
    _fromKept = _made = 0;
    if (std::memcmp(&_size, &whole, sizeof whole) != 0) {
        _size = whole;
        _backdrops.clear();
    }
    std::vector<ViewRect> lastRegions = std::move(_regions);
    _drewWhole = _whole || !_enabled || !_target.KeepsPixels();
    if (!_drewWhole) {
        _regions = Changed();
        float covered = 0;
        for (ViewRect& r : _regions) {
            r = Intersect(r, whole);
            covered += r.w * r.h;
        }
        std::erase_if(_regions, Empty);
        _drewWhole = _regions.size() > kMaxRegions || covered > kWholeShare * area;
        _share = covered / area;
    }
    if (_drewWhole) {
        _regions = {whole};
        _share = 1;
        for (size_t i = 0; i < _count; ++i) Replay(_frame[i], nullptr);
    } else {
        for (const ViewRect& r : _regions) DrawRegion(r, lastRegions);
    }
    _target.SetClip(nullptr);
    _whole = false;
    std::swap(_last, _frame);
    _lastCount = _count;
    _count = 0;
    _clipped = false;
}

void DirtyRegionDevice::Present() {
    Flush();
    if (_drewWhole)
        _target.Present();
    else
        _target.PresentRects(_regions);
}

}  // namespace engine
