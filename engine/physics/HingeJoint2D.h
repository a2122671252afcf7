#pragma once
// A pin: the anchor point of this node's body turns freely about the connected anchor (on the
// connected body, or fixed in the world). Several may sit on one node; each is switched on its own.
#include "engine/physics/Joint2D.h"

namespace engine {

class HingeJoint2D : public Joint2D {
protected:
    b2Joint* CreateB2Joint(b2World& world, b2Body* a, b2Body* b, Vec2 localA, Vec2 localB,
                           float referenceAngle) override;
};

}  // namespace engine
