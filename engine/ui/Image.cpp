/*
 * Draws a sprite, or a plain rectangle when no sprite name is set, into the node's rect. Draw
 * works out the tint first, then either hands over to DrawSolid or looks the sprite up by name,
 * fits a size to the rect and passes slicing and fill options to the device. The sprite is looked
 * up anew at each use, so only its name is kept between calls.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(const std::string& name) {
    _spriteName = name;
    // Without a world there is no table to check, so the name is stored with no warning.
    if (!name.empty() && HasWorld() && !GetWorld().GetSprites().Get(name))
        GetWorld().GetLog().Warning("Image '" + GetName() + "': no sprite named '" + name + "'");
}

const Sprite* Image::GetSprite() const {
    if (_spriteName.empty() || !HasWorld()) return nullptr;
    return GetWorld().GetSprites().Get(_spriteName);
}

bool Image::SetNativeSize() {
    const Sprite* s = GetSprite();
    auto* rt = GetComponent<RectTransform>();
    if (!s || !rt) return false;
    rt->SetSize({static_cast<float>(s->pixelWidth), static_cast<float>(s->pixelHeight)});
    return true;
}

void Image::Draw(const UIDrawContext& context) {
    Color tint = color;
    tint.a *= context.alpha;
    if (tint.a <= 0) return;
    if (_spriteName.empty()) {
        DrawSolid(context, tint);
        return;
    }
    const Sprite* sprite = GetSprite();
    auto* rt = GetComponent<RectTransform>();
    if (!sprite || !rt) return;
    const RectTransform::Rect r = rt->GetRect();
    if (r.size.x <= 0 || r.size.y <= 0) return;

    Vec2 drawSize = r.size;
    if (preserveAspect && type != Type::Sliced && sprite->pixelWidth > 0 && sprite->pixelHeight > 0) {
        const float aspect = static_cast<float>(sprite->pixelWidth) / static_cast<float>(sprite->pixelHeight);
        // Shrinks the side that is too long: a square sprite in a 200 x 100 rect is drawn 100 x
        // 100.
        if (r.size.x / r.size.y > aspect)
            drawSize.x = r.size.y * aspect;
        else
            drawSize.y = r.size.x / aspect;
    }
    // The device places the sprite's own pivot at the origin; move it so the drawing is centred in the rect.
    const Vec2 sp = sprite->pivot;
    const Vec2 rectCentre = r.Center();
    // A 100 wide sprite with pivot x 0, in a rect centred on 0, moves by -50 and so spans -50 to
    // 50.
    const Vec2 shift{rectCentre.x - (0.5f - sp.x) * drawSize.x, rectCentre.y - (0.5f - sp.y) * drawSize.y};

    SpriteDrawOptions opt;
    opt.size = drawSize;
    opt.sliced = type == Type::Sliced && sprite->IsSliced();
    if (type == Type::Filled) {
        opt.fill = fillMethod == FillMethod::Horizontal ? engine::FillMethod::Horizontal
                                                        : engine::FillMethod::Vertical;
        opt.fillAmount = Clamp01(fillAmount);
        opt.fillOrigin = fillOrigin != 0 ? 1 : 0;
        if (opt.fillAmount <= 0) return;
    }
    context.device.DrawSprite(*sprite, ToScreen(context) * Affine2::Translate(shift), tint, opt);
}

void Image::DrawSolid(const UIDrawContext& context, Color tint) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    RectTransform::Rect r = rt->GetRect();
    if (type == Type::Filled) {
        const float f = Clamp01(fillAmount);
        if (f <= 0) return;
        const bool horizontal = fillMethod == FillMethod::Horizontal;
        // Saved before len is written, because len refers into r itself.
        const float full = horizontal ? r.size.x : r.size.y;
        float& len = horizontal ? r.size.x : r.size.y;
        float& start = horizontal ? r.min.x : r.min.y;
        len = full * f;
        // Filling from the far end moves the start: 200 long at 0.25 leaves 50, starting 150
        // further on.
        if (fillOrigin != 0) start += full - len;
    }
    if (r.size.x <= 0 || r.size.y <= 0) return;
    const Affine2 m = ToScreen(context);
    const Vec2 mx = r.Max();
    const Vec2 corners[4] = {m.Apply(r.min), m.Apply({mx.x, r.min.y}), m.Apply(mx), m.Apply({r.min.x, mx.y})};
    context.device.FillQuad(corners, tint);
}

}  // namespace engine
