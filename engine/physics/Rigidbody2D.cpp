/*
 * Ties a node to a Box2D body while the component is enabled. Registering creates the body at the
 * node's pose; PushIfMoved then carries node changes into the body, and after a step TakeStepMove
 * reports motion and WriteBack copies a dynamic body's pose to the node. _syncedVersion remembers
 * the node's transform version at the last exchange, so a write from here is not taken for a move
 * by code. Settings and velocities are also held in the component, so they outlast the body and
 * seed the next one.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>
#include <numbers>

#include "engine/core/World.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Frame2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {

b2BodyType ToB2(BodyType2D t) {
    switch (t) {
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// The angle nearest to `reference` that points the same way as `target` (radians).
float Unwrap(float target, float reference) {
    constexpr float twoPi = 2 * std::numbers::pi_v<float>;
    // The remainder lies within half a turn either way, so the shorter way round is taken: target
    // 0.1 with reference 6.2 gives about 6.383, not a jump back to 0.1.
    return reference + std::remainder(target - reference, twoPi);
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    DestroyBody();
}

void Rigidbody2D::OnEnable() {
    // Must be set before Register, which calls CreateBody at once, and that returns early without
    // a module.
    _physics = &GetWorld().GetPhysics();
    _physics->Register(this);
}

void Rigidbody2D::OnDisable() {
    DestroyBody();
}

// Does nothing when a body exists, so each sync can call it; that is also how a body refused
// during a locked step gets made later.
void Rigidbody2D::CreateBody() {
    if (_body || !_physics || _physics->IsLocked()) return;
    const Frame2D f = Frame2D::Of(*GetNode());
    b2BodyDef def;
    def.type = ToB2(_type);
    def.position = engine::ToB2(f.position);
    def.angle = f.angle;
    def.gravityScale = _gravityScale;
    def.linearDamping = _linearDamping;
    def.angularDamping = _angularDamping;
    def.linearVelocity = engine::ToB2(_velocity);
    def.angularVelocity = _angularVelocity * kDeg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = _physics->GetB2World().CreateBody(&def);
    _notedPosition = f.position;
    _notedAngle = def.angle;
    _wroteBack = false;
    // The body was just placed from the node, so the next PushIfMoved has nothing to push until
    // the node's version changes.
    _syncedVersion = GetNode()->GetTransformVersion();
    // Comes last, with _body set, because waiting joints try to build from here.
    _physics->OnBodyCreated(this);
}

// Runs from both OnDisable and the destructor; clearing _physics makes the second call return at
// once. Unregistering comes before the body check, since an enabled component may not have a body
// yet.
void Rigidbody2D::DestroyBody() {
    if (!_physics) return;
    Physics2D* physics = _physics;
    physics->Unregister(this);
    _physics = nullptr;
    if (!_body) return;
    // Saved before the body goes, so enabling the component again resumes with the same motion.
    _velocity = FromB2(_body->GetLinearVelocity());
    _angularVelocity = _body->GetAngularVelocity() * kRad2Deg;
    b2Body* body = _body;
    // Cleared before Box2D destroys the body, so anything called on the way already sees this
    // component without one.
    _body = nullptr;
    // Box2D says goodbye to the fixtures and joints on it; their owners clear their links.
    physics->GetB2World().DestroyBody(body);
    if (GetNode()) physics->OnBodyDestroyed(GetNode());
}

// Does not unregister, because the module's destructor is walking its body list when it calls
// this. A later DestroyBody then returns at its first check.
void Rigidbody2D::ForgetPhysics() {
    _body = nullptr;
    _physics = nullptr;
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    if (_type == type) return;
    _type = type;
    if (_body) {
        _body->SetType(ToB2(type));
        _body->SetAwake(true);
    }
}

// As in the other setters, the value is stored even without a body, and CreateBody applies it
// later.
void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (_body) _body->SetGravityScale(scale);
}

void Rigidbody2D::SetLinearDamping(float damping) {
    _linearDamping = damping;
    if (_body) _body->SetLinearDamping(damping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    _angularDamping = damping;
    if (_body) _body->SetAngularDamping(damping);
}

Vec2 Rigidbody2D::GetVelocity() const {
    return _body ? FromB2(_body->GetLinearVelocity()) : _velocity;
}

// Box2D wakes a sleeping body for a non-zero velocity and ignores the call on a static one.
void Rigidbody2D::SetVelocity(Vec2 velocity) {
    _velocity = velocity;
    if (_body) _body->SetLinearVelocity(engine::ToB2(velocity));
}

// Degrees per second on this side, radians in Box2D: 180 here is about 3.14 there.
float Rigidbody2D::GetAngularVelocity() const {
    return _body ? _body->GetAngularVelocity() * kRad2Deg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (_body) _body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

float Rigidbody2D::GetMass() const {
    return _body ? _body->GetMass() : 0.0f;
}

void Rigidbody2D::WakeUp() {
    if (_body) _body->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const {
    return _body && _body->IsAwake();
}

void Rigidbody2D::PushIfMoved() {
    if (!_body) return;
    const Node* node = GetNode();
    if (node->GetTransformVersion() == _syncedVersion) return;
    const Frame2D f = Frame2D::Of(*node);
    // Keep the body's angle continuous so welds and joint angles see no 2*pi jump.
    _body->SetTransform(engine::ToB2(f.position), Unwrap(f.angle, _body->GetAngle()));
    // SetTransform does not wake a body; left asleep, a moved dynamic body would hang at its new
    // place.
    if (_type == BodyType2D::Dynamic) _body->SetAwake(true);
    _syncedVersion = node->GetTransformVersion();
    // Read back from the body rather than taken from the node, so TakeStepMove compares exactly
    // equal values and does not report this push as step motion.
    _notedPosition = FromB2(_body->GetPosition());
    _notedAngle = _body->GetAngle();
    _wroteBack = false;
    _physics->NoteBodyMoved(_body);
}

// Reports each move once: the pose is noted as it is compared. Sleeping and static bodies are
// ruled out first.
bool Rigidbody2D::TakeStepMove() {
    if (!_body || !_body->IsAwake() || _type == BodyType2D::Static) return false;
    const Vec2 p = FromB2(_body->GetPosition());
    const float a = _body->GetAngle();
    if (p == _notedPosition && a == _notedAngle) return false;
    _notedPosition = p;
    _notedAngle = a;
    return true;
}

const Rigidbody2D::ParentFrame& Rigidbody2D::ReadParentFrame(const Node& node) {
    const Node* parent = node.GetParent();
    // A parent's version moves whenever anything above it does.
    const uint64_t version = parent ? parent->GetTransformVersion() : 1;
    // Both keys are needed, since a different parent could happen to have the same version.
    if (_parentFrame.version == version && _parentFrame.parent == parent) return _parentFrame;
    ParentFrame f;
    f.version = version;
    f.parent = parent;
    // Plain means no tilt and no mirror, rigid means no tilt and equal scale sizes, for every node
    // above. Scale (2, 2) keeps both, (2, 1) only plain, (-1, 1) only rigid.
    f.plain = f.rigid = true;
    for (const Node* n = parent; n; n = n->GetParent()) {
        const Vec3 pe = n->GetLocalEulerAngles(), ps = n->GetLocalScale();
        if (pe.x != 0 || pe.y != 0) f.plain = f.rigid = false;
        if (std::fabs(ps.x) != std::fabs(ps.y)) f.rigid = false;
        if ((ps.x < 0) != (ps.y < 0)) f.plain = false;  // a mirror turns the local angle the other way
    }
    f.angle = parent ? parent->GetWorldAngleZ() : 0.0f;
    if (parent) {
        const Mat4& m = parent->GetLocalToWorld();
        // A negative determinant means the xy axes are flipped overall; two mirrors above cancel
        // out.
        f.mirrored = m.At(0, 0) * m.At(1, 1) - m.At(0, 1) * m.At(1, 0) < 0;
    }
    _parentFrame = f;
    return _parentFrame;
}

void Rigidbody2D::WriteBack() {
    if (!_body || _type != BodyType2D::Dynamic || !_body->IsAwake()) return;
    Node* node = GetNode();
    const b2Vec2 p = _body->GetPosition();
    // Nothing moved on either side since the last write: it would write the same again.
    if (_wroteBack && node->GetTransformVersion() == _syncedVersion && p.x == _writtenPosition.x &&
        p.y == _writtenPosition.y && _body->GetAngle() == _writtenAngle)
        return;
    _wroteBack = true;
    _writtenPosition = FromB2(p);
    _writtenAngle = _body->GetAngle();
    // Colliders riding on this body that fit before the write still fit after it, when the write is a
    // rigid move (no skew from a turned or unevenly scaled node above).
    _riders.clear();
    // IsInSync has to be asked before the node is written. Comparing with the last entry skips
    // repeats from neighbouring fixtures of one collider.
    for (b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext())
        if (auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            c && (_riders.empty() || _riders.back() != c) && c->IsInSync())
            _riders.push_back(c);
    const ParentFrame& frame = ReadParentFrame(*node);
    Vec3 e = node->GetLocalEulerAngles();
    const bool flat = e.x == 0 && e.y == 0;
    if (!flat || !frame.rigid) _riders.clear();
    if (flat && frame.plain) {
        // The body's own cosine and sine become the node's when the parent is not turned; the local z
        // and the matrix are left for whoever reads them.
        const float delta = std::remainder(_body->GetAngle() * kRad2Deg - frame.angle - e.z, 360.0f);
        // The nearest equivalent turn is added: body 10, parent 30 and local 335 degrees give
        // -355, which wraps to 5, so e.z becomes 340. Tiny differences are dropped so rounding
        // does not creep into the angle.
        if (std::fabs(delta) > 1e-6f) e.z += delta;
        const Node* parent = frame.parent;
        // With no tilt above, z has no effect on local xy, so 0 will do.
        const Vec2 xy = parent ? parent->InverseTransformPoint({p.x, p.y, 0}).XY() : Vec2{p.x, p.y};
        const Vec3 local{xy.x - node->GetLayoutOffset().x, xy.y - node->GetLayoutOffset().y,
                         node->GetLocalPosition().z};
        const b2Rot& q = _body->GetTransform().q;
        if (frame.angle == 0)
            node->SetLocalPose2D(local, e.z, q.c, q.s);
        else
            node->SetLocalPose2D(local, e.z, std::cos(e.z * kDeg2Rad), std::sin(e.z * kDeg2Rad));
    } else {
        // Under a tilt the axes mix, so the node's real world z has to go through the parent's
        // inverse as well.
        const float z = node->GetPosition().z;
        const float current = node->GetWorldAngleZ();
        float delta = std::remainder(_body->GetAngle() * kRad2Deg - current, 360.0f);
        // Below a mirrored parent a local turn shows reversed in the world: turning +10 degrees
        // there takes -10 here.
        if (frame.mirrored) delta = -delta;
        // Position and angle land together, so the node's subtree is marked moved once.
        const Vec3 world{p.x, p.y, z};
        const Node* parent = node->GetParent();
        const Vec3 local =
            (parent ? parent->InverseTransformPoint(world) : world) - Vec3(node->GetLayoutOffset());
        if (std::fabs(delta) > 1e-6f) e.z += delta;
        node->SetLocalPose(local, e);
    }
    // Taken after the write, which changes the version; otherwise the next sync would push this
    // same pose back into the body.
    _syncedVersion = node->GetTransformVersion();
    for (Collider2D* c : _riders) c->FollowedOwner();
}

}  // namespace engine
