#pragma once
// One result of a shape cast: the collider touched, where, and how far along the cast.
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;          // world point of first contact (the closest point for a starting overlap)
    float distance = 0;  // travel along the cast; 0 when the shapes overlap at the start
};

}  // namespace engine
