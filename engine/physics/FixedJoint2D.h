#pragma once
// A rigid weld: this node's body keeps its offset and angle to the connected body (or the world).
#include "engine/physics/Joint2D.h"

namespace engine {

class FixedJoint2D : public Joint2D {
protected:
    b2Joint* CreateB2Joint(b2World& world, b2Body* a, b2Body* b, Vec2 localA, Vec2 localB,
                           float referenceAngle) override;
};

}  // namespace engine
