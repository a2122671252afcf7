#pragma once
// The root of a UI tree. Its node's space is canvas space: origin at the canvas centre, y up, one unit per
// reference pixel of the 1080 x 1920 design; the canvas rect grows beyond the reference on the wider or
// taller side of the screen. Put it on a root node left at the identity transform. Canvases draw in
// sortingOrder (higher on top); a canvas below another canvas is drawn inline as part of the outer one.
#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    // A press that lands on this canvas's graphics never reaches game code reading raw input (the
    // platform's own full-screen overlays: consent forms, ads).
    bool blocksGameInput = false;

    // Reference units to screen pixels: min(viewport.w / 1080, viewport.h / 1920).
    float GetScaleFactor() const;
    // The canvas rect size in reference units.
    Vec2 GetSize() const;
    // True for an active canvas that is not nested inside another active canvas.
    bool IsRootCanvas() const;
    // The active root canvas whose node is exactly this node, or null.
    static Canvas* RootCanvasOn(const Node* node);

    // The UI system keeps the live canvases so it never has to search the world for them.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
