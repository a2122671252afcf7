/*
 * Builds the Box2D weld from anchors already in each body's own coordinates and a reference angle
 * in radians.
 */
#include "engine/physics/FixedJoint2D.h"

#include "engine/physics/B2Convert.h"

namespace engine {

b2Joint* FixedJoint2D::CreateB2Joint(b2World& world, b2Body* a, b2Body* b, Vec2 localA, Vec2 localB,
                                     float referenceAngle) {
    b2WeldJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = ToB2(localA);
    def.localAnchorB = ToB2(localB);
    def.referenceAngle = referenceAngle;
    def.stiffness = 0;  // zero: a rigid weld, not a spring
    def.damping = 0;
    // Welded bodies may overlap, so they do not collide with each other.
    def.collideConnected = false;
    return world.CreateJoint(&def);
}

}  // namespace engine
