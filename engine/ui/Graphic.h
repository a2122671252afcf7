#pragma once
// Base of everything the UI draws (images, texts, the input caret). It carries a colour that tweens can
// drive and decides whether the pointer can hit it. Its area is its node's RectTransform rect; a graphic
// on a node without one has no area and is never hit.
#include "engine/core/Component.h"
#include "engine/tween/ColorTarget.h"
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
    virtual bool HitTest(Vec2 canvasPoint) const;

protected:
    // The node's canvas-space matrix mapped to the surface.
    Affine2 ToScreen(const UIDrawContext& context) const;
};

}  // namespace engine
