/*
 * Derives a UI rectangle from its parent's on demand: GetSize asks GetParentFrame, which asks the
 * parent's GetSize, and so on up to a root canvas or a node without a rect. No size is cached
 * here, so changed anchors show in the next query. The four layout inputs are written through Put,
 * which tells the world only when a value really changes.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

void RectTransform::Put(Vec2& field, Vec2 v) {
    if (field == v) return;
    field = v;
    if (HasWorld()) GetWorld().NoteRectChange();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    const Vec3 cur = GetNode()->GetLocalPosition();
    GetNode()->SetLocalPosition({p.x, p.y, cur.z});
}

void RectTransform::GetParentFrame(const Node* parent, Vec2& size, Vec2& pivot) {
    size = {};
    pivot = {0.5f, 0.5f};
    if (!parent) return;
    if (Canvas* c = Canvas::RootCanvasOn(parent)) {
        size = c->GetSize();
    } else if (auto* rt = parent->GetComponent<RectTransform>()) {
        size = rt->GetSize();
        pivot = rt->_pivot;
    }
}

Vec2 RectTransform::AnchorReference(Vec2 aMin, Vec2 aMax, Vec2 pv, Vec2 parentSize, Vec2 parentPivot) {
    const Vec2 parentMin = -Mul(parentPivot, parentSize);
    // A parent 200 wide with pivot 0.5 starts at -100; anchors 0 to 1 and a pivot of 0.25 give
    // -100 + 200 * 0.25 = -50.
    return parentMin + Mul(parentSize, aMin + Mul(aMax - aMin, pv));
}

Vec2 RectTransform::GetSize() const {
    if (Canvas* c = Canvas::RootCanvasOn(GetNode())) return c->GetSize();
    Vec2 ps, pp;
    GetParentFrame(GetNode()->GetParent(), ps, pp);
    // Anchors 0 to 1 in a parent 300 wide with a sizeDelta of -20 give 280; equal anchors leave
    // sizeDelta alone as the size.
    return Mul(_anchorMax - _anchorMin, ps) + _sizeDelta;
}

RectTransform::Rect RectTransform::GetRect() const {
    const Vec2 size = GetSize();
    // A root canvas rect is always centred on its node.
    const Vec2 pv = Canvas::RootCanvasOn(GetNode()) ? Vec2{0.5f, 0.5f} : _pivot;
    return {-Mul(pv, size), size};
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    const Vec2 mx = r.Max();
    const Node* n = GetNode();
    auto w = [&](Vec2 p) { return n->TransformPoint(Vec3(p)).XY(); };
    return {w(r.min), w({r.min.x, mx.y}), w(mx), w({mx.x, r.min.y})};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 ps, pp;
    GetParentFrame(GetNode()->GetParent(), ps, pp);
    Vec2 d = _sizeDelta;
    if (axis == Axis::Horizontal)
        d.x = size - (_anchorMax.x - _anchorMin.x) * ps.x;
    else
        d.y = size - (_anchorMax.y - _anchorMin.y) * ps.y;
    SetSizeDelta(d);
}

void RectTransform::SetSize(Vec2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::SetAnchorsStretch(Vec2 insetMin, Vec2 insetMax) {
    SetAnchorMin({0, 0});
    SetAnchorMax({1, 1});
    // The pivot sits at the same fraction of the inset rect as of the parent rect.
    SetSizeDelta(-(insetMin + insetMax));
    // Insets of 10 left and 30 right with pivot 0.5 give 10 - 40 * 0.5 = -10. The current pivot is
    // used, so it must be set before this call.
    SetAnchoredPosition(insetMin - Mul(insetMin + insetMax, _pivot));
}

}  // namespace engine
