#pragma once
// A simulated 2D body. Its Box2D body exists while the component is enabled on an active node of a
// live world; it is created where the node is (world xy and world z angle). Colliders on this node and
// on descendants without a nearer rigidbody become its fixtures. Dynamic bodies write their pose back
// to the node after every physics step; kinematic and static bodies follow the node, and a node moved
// by code is teleported there before the next step or query.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Physics2D;
class Collider2D;

enum class BodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    BodyType2D GetBodyType() const { return _type; }
    void SetBodyType(BodyType2D type);
    bool IsKinematic() const { return _type == BodyType2D::Kinematic; }
    // true: kinematic; false: dynamic.
    void SetKinematic(bool kinematic) {
        SetBodyType(kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic);
    }

    float GetGravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    float GetLinearDamping() const { return _linearDamping; }
    void SetLinearDamping(float damping);
    float GetAngularDamping() const { return _angularDamping; }
    void SetAngularDamping(float damping);

    // World units per second.
    Vec2 GetVelocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float GetAngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // From the colliders' densities; 0 without a body or without fixtures.
    float GetMass() const;
    void WakeUp();
    bool IsAwake() const;

    bool HasBody() const { return _body != nullptr; }

    // --- used by the physics module ---
    b2Body* GetB2Body() const { return _body; }
    void PushIfMoved();   // teleports the body to its node when the node changed since the last sync
    void WriteBack();     // copies a dynamic body's pose to its node
    bool TakeStepMove();  // true once after a step that moved the body
    void CreateBody();
    void ForgetPhysics();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DestroyBody();
    // What the parent's frame does to a 2D pose below it, kept while the parent stays put.
    struct ParentFrame {
        uint64_t version = 0;  // the parent's transform version it was read at; 0: never
        const Node* parent = nullptr;
        bool plain = false;     // no tilt about x or y, no mirror: a local turn about z adds to the world one
        bool rigid = false;     // also even x/y scale above: colliders riding on the body keep their fit
        bool mirrored = false;  // the parent's frame flips: a local turn turns the world the other way
        float angle = 0;        // the parent's world angle about z, degrees
    };
    const ParentFrame& ReadParentFrame(const Node& node);
    ParentFrame _parentFrame;

    Physics2D* _physics = nullptr;
    b2Body* _body = nullptr;
    uint64_t _syncedVersion = 0;
    Vec2 _notedPosition;  // the body's pose when last noted, to tell which bodies a step moved
    float _notedAngle = 0;
    bool _wroteBack = false;  // the node holds what WriteBack wrote for _written*
    Vec2 _writtenPosition;
    float _writtenAngle = 0;
    std::vector<Collider2D*> _riders;  // scratch for WriteBack
    BodyType2D _type = BodyType2D::Dynamic;
    float _gravityScale = 1;
    float _linearDamping = 0;
    float _angularDamping = 0.05f;  // a little, so a bar left on one pin settles instead of swinging forever
    Vec2 _velocity;
    float _angularVelocity = 0;  // degrees per second
};

}  // namespace engine
