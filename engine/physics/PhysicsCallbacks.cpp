/*
 * Passes Box2D's destruction notes and contact questions to the components, found through the user
 * data pointer of each fixture or joint.
 */
#include "engine/physics/PhysicsCallbacks.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
}  // namespace

void PhysicsCallbacks::SayGoodbye(b2Joint* joint) {
    if (auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) owner->OnJointGone();
}

void PhysicsCallbacks::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* owner = ColliderOf(fixture)) owner->OnFixtureGone(fixture);
}

bool PhysicsCallbacks::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    // A fixture without a collider has no layer to look up, so it collides with everything.
    if (!ca || !cb) return true;
    return !_physics.GetIgnoreLayerCollision(ca->GetPhysicsLayer(), cb->GetPhysicsLayer());
}

}  // namespace engine
