#pragma once
// Base of the 2D joints. A joint ties the Rigidbody2D on its own node to a connected rigidbody, or to
// the world when there is none. The component's enabled flag is the joint's switch: while it is
// enabled on an active node a Box2D joint exists (as soon as both bodies do); disabled, there is none.
// When either body goes away Box2D removes the joint and this component simply reports it unbuilt.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Physics2D;

class Joint2D : public Component {
public:
    ~Joint2D() override;

    // The pin point on this node, in its local units.
    Vec2 GetAnchor() const { return _anchor; }
    void SetAnchor(Vec2 anchor);
    Rigidbody2D* GetConnectedBody() const { return _connected.Get(); }
    // Null ties the joint to the world. Changing it while enabled re-creates the joint.
    void SetConnectedBody(Rigidbody2D* body);
    // When on, each enable places the connected anchor where the anchor is at that moment.
    bool GetAutoConfigureConnectedAnchor() const { return _autoConfigure; }
    void SetAutoConfigureConnectedAnchor(bool on) { _autoConfigure = on; }
    // In the connected body's local units, or in world units when tied to the world.
    Vec2 GetConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vec2 anchor);

    // The rigidbody on this node that the joint moves.
    Rigidbody2D* GetAttachedRigidbody() const;
    // True while a Box2D joint exists.
    bool IsBuilt() const { return _joint != nullptr; }

    // --- used by the physics module ---
    void TryBuild();     // creates the Box2D joint if wanted and both bodies exist
    void OnJointGone();  // Box2D destroyed the joint together with a body
    void ForgetPhysics();

protected:
    // Creates the Box2D joint; anchors are in each body's frame, `referenceAngle` is angleB - angleA.
    virtual b2Joint* CreateB2Joint(b2World& world, b2Body* a, b2Body* b, Vec2 localA, Vec2 localB,
                                   float referenceAngle) = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ConfigureConnectedAnchor();
    void DestroyJoint();
    void Rebuild();
    void Release();

    Physics2D* _physics = nullptr;
    b2Joint* _joint = nullptr;
    Vec2 _anchor;
    Vec2 _connectedAnchor;
    Weak<Rigidbody2D> _connected;
    bool _hasConnected = false;  // a connected body was set (it may since have been destroyed)
    bool _autoConfigure = true;
    bool _warnedNoBody = false;
};

}  // namespace engine
