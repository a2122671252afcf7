/*
 * Manages the life of one Box2D joint between the rigidbody on this node and another body or the
 * ground. Enabling registers the joint and tries to build it; TryBuild returns quietly while a
 * body is not there yet, and can be called again later. Changing an anchor or the connected body
 * destroys the joint and builds a new one through the subclass's CreateB2Joint.
 */
#include "engine/physics/Joint2D.h"

#include "engine/core/World.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Frame2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Joint2D::~Joint2D() {
    Release();
}

void Joint2D::OnEnable() {
    _physics = &GetWorld().GetPhysics();
    if (_autoConfigure) ConfigureConnectedAnchor();
    _physics->Register(this);
    TryBuild();
}

void Joint2D::OnDisable() {
    Release();
}

void Joint2D::Release() {
    if (!_physics) return;
    DestroyJoint();
    _physics->Unregister(this);
    _physics = nullptr;
}

void Joint2D::ForgetPhysics() {
    _joint = nullptr;
    _physics = nullptr;
}

void Joint2D::DestroyJoint() {
    if (!_joint) return;
    b2Joint* j = _joint;
    // Cleared before the call, so the member does not point at a joint being destroyed.
    _joint = nullptr;
    _physics->GetB2World().DestroyJoint(j);
}

void Joint2D::OnJointGone() {
    _joint = nullptr;
}

Rigidbody2D* Joint2D::GetAttachedRigidbody() const {
    return GetNode() ? GetNode()->GetComponent<Rigidbody2D>() : nullptr;
}

// Sets the connected anchor to where this node's anchor is now, in the other node's local units or
// in world units without one, so the joint starts with its anchors together.
void Joint2D::ConfigureConnectedAnchor() {
    const Vec2 world = GetNode()->TransformPoint(Vec3(_anchor)).XY();
    if (Rigidbody2D* other = _connected.Get())
        _connectedAnchor = other->GetNode()->InverseTransformPoint(Vec3(world)).XY();
    else
        _connectedAnchor = world;
}

void Joint2D::Rebuild() {
    if (!_physics) return;
    DestroyJoint();
    if (_autoConfigure) ConfigureConnectedAnchor();
    TryBuild();
}

void Joint2D::SetAnchor(Vec2 anchor) {
    if (anchor == _anchor) return;
    _anchor = anchor;
    Rebuild();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    // After the connected body is destroyed, Get() gives null but _hasConnected is still true, so
    // passing null is not ignored and ties the joint to the ground.
    if (body == _connected.Get() && (body != nullptr) == _hasConnected) return;
    _connected = body;
    _hasConnected = body != nullptr;
    Rebuild();
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
    if (anchor == _connectedAnchor) return;
    _connectedAnchor = anchor;
    if (!_physics) return;
    // Does not go through Rebuild, whose automatic configuration would overwrite the anchor just
    // given.
    DestroyJoint();
    TryBuild();
}

void Joint2D::TryBuild() {
    if (_joint || !_physics || _physics->IsLocked()) return;
    Rigidbody2D* own = GetAttachedRigidbody();
    if (!own) {
        if (!_warnedNoBody)
            GetWorld().GetLog().Warning("Joint on '" + GetName() + "' needs a Rigidbody2D on its node");
        _warnedNoBody = true;
        return;
    }
    if (!own->HasBody()) return;
    Rigidbody2D* other = _connected.Get();
    // A connected body that was destroyed leaves the joint unbuilt until it is given a new one.
    if (_hasConnected && (!other || !other->HasBody())) return;
    if (other == own) {
        GetWorld().GetLog().Error("Joint on '" + GetName() + "' cannot connect its body to itself");
        return;
    }

    // Node anchors go through world space into a rigid frame, because bodies have no scale: at
    // node scale 2, anchor (1, 0) becomes (2, 0) on the body.
    const Frame2D fa = Frame2D::Of(*own->GetNode());
    const Vec2 worldA = GetNode()->TransformPoint(Vec3(_anchor)).XY();
    Vec2 localB = _connectedAnchor;
    float angleB = 0;
    b2Body* bodyB = _physics->GetGround();
    if (other) {
        const Frame2D fb = Frame2D::Of(*other->GetNode());
        localB = fb.ToLocal(other->GetNode()->TransformPoint(Vec3(_connectedAnchor)).XY());
        angleB = fb.angle;
        bodyB = other->GetB2Body();
    }
    // The reference angle is B's angle minus A's: 2.0 and 0.5 radians give 1.5.
    _joint = CreateB2Joint(_physics->GetB2World(), own->GetB2Body(), bodyB, fa.ToLocal(worldA), localB,
                           angleB - fa.angle);
    _joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

}  // namespace engine
