#pragma once
// Conversions between the board's vector types.
#include "engine/core/Math.h"

namespace lib::zanth::Extension {

class Vector3Extension {
public:
    // Drops z.
    static constexpr engine::Vec2 ToVector2(const engine::Vec3& v) { return {v.x, v.y}; }
};

}  // namespace lib::zanth::Extension
