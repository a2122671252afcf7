#pragma once
// The rectangle of a UI node inside its parent's rectangle. Anchors pick a point or a span of the parent
// rect (0..1), the pivot is the point of this rect that the node's local position places, and sizeDelta
// is what the size adds to the anchor span. The node's local position is the anchored position: the
// offset of the pivot from the anchor reference point. The UI layout writes that reference point into
// the node's layout offset, so tweens of local position, scale and rotation work as usual.
#include <array>

#include "engine/core/Component.h"

namespace engine {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // A rectangle in the node's local space (the pivot at the origin).
    struct Rect {
        Vec2 min;
        Vec2 size;
        Vec2 Max() const { return min + size; }
        Vec2 Center() const { return min + size * 0.5f; }
        bool Contains(Vec2 p) const {
            return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
        }
    };

    // The layout's inputs: a change is told to the world, so a frame with none skips the layout.
    Vec2 GetAnchorMin() const { return _anchorMin; }
    Vec2 GetAnchorMax() const { return _anchorMax; }
    Vec2 GetPivot() const { return _pivot; }
    Vec2 GetSizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 v) { Put(_anchorMin, v); }
    void SetAnchorMax(Vec2 v) { Put(_anchorMax, v); }
    void SetPivot(Vec2 v) { Put(_pivot, v); }
    void SetSizeDelta(Vec2 v) { Put(_sizeDelta, v); }

    Vec2 GetAnchoredPosition() const { return GetNode()->GetLocalPosition().XY(); }
    void SetAnchoredPosition(Vec2 p);
    // Current size from the parent's current size (no layout pass needed).
    Vec2 GetSize() const;
    Rect GetRect() const;
    // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    // Sets sizeDelta so that the size along axis becomes size under the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vec2 size);
    // Fills the parent rect, inset by the given margins (left/bottom in insetMin, right/top in insetMax).
    void SetAnchorsStretch(Vec2 insetMin = {}, Vec2 insetMax = {});

    // The size and pivot a child lays itself out in: the canvas rect for a root canvas node, the rect of a
    // node with a RectTransform, and a zero-size rect at the position for any other node.
    static void GetParentFrame(const Node* parent, Vec2& size, Vec2& pivot);
    // The layout offset of a child with these anchors and pivot inside a parent frame.
    static Vec2 AnchorReference(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 parentSize,
                                Vec2 parentPivot);

private:
    void Put(Vec2& field, Vec2 v);

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};
};

}  // namespace engine
