#pragma once
// Base of everything the UI draws (images, texts, the input caret). It carries a colour that tweens can
// drive and decides whether the pointer can hit it. Its area is its node's RectTransform rect; a graphic
// on a node without one has no area and is never hit.
#include "engine/core/Component.h"
#include "engine/tween/ColorTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

class Graphic : public Component, public ColorTarget {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }

    // Draws into the context's device; alpha in the context already holds the canvas groups' product.
    virtual void Draw(const UIDrawContext& context) = 0;
    // True when the canvas-space point lies inside this graphic's rect.
    bool HitTest(Vec2 canvasPoint) const { return GetHitArea().Contains(canvasPoint); }
    // What a hit test reads of the graphic, for testing many points against it while nothing moves.
    struct HitArea {
        bool any = false;  // false: no rect, or scaled to nothing
        Affine2 m;
        float det = 0;
        RectTransform::Rect rect;
        bool Contains(Vec2 canvasPoint) const {
            if (!any) return false;
            const Vec2 p{canvasPoint.x - m.tx, canvasPoint.y - m.ty};
            const Vec2 local{(m.d * p.x - m.c * p.y) / det, (-m.b * p.x + m.a * p.y) / det};
            return rect.Contains(local);
        }
    };
    HitArea GetHitArea() const;

protected:
    // The node's canvas-space matrix mapped to the surface.
    Affine2 ToScreen(const UIDrawContext& context) const;
};

}  // namespace engine
