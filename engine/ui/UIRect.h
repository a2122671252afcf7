#pragma once
// Where a new UI node goes in its parent, in one value: anchors, pivot, anchored position and size.
// For stretched anchors, size is what the span adds (negative insets shrink it), as in sizeDelta.
#include "engine/core/Math.h"

namespace engine {

struct UIRect {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};

    // Centred on the parent's centre, offset by position.
    static constexpr UIRect Centered(Vec2 position, Vec2 size) {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
    }
    // Pinned to one point of the parent (e.g. {0, 1} top-left) with the pivot at the same point of itself.
    static constexpr UIRect Anchored(Vec2 anchor, Vec2 position, Vec2 size) {
        return {anchor, anchor, anchor, position, size};
    }
    // Fills the parent, inset by the margins (left/bottom, right/top).
    static constexpr UIRect Stretch(Vec2 insetMin = {}, Vec2 insetMax = {}) {
        return {{0, 0}, {1, 1}, {0.5f, 0.5f}, (insetMin - insetMax) * 0.5f, -(insetMin + insetMax)};
    }
};

}  // namespace engine
