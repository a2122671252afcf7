/*
 * Keeps a collider's Box2D fixtures matched to its node. Setters either change live fixtures in
 * place or set _dirty, and Sync later compares the node's transform version, owner and layer with
 * what the last build recorded. It then does the least that is needed: nothing, moving the private
 * static body, or a full Rebuild from the pieces the subclass collects. Changes to the geometry
 * are reported to Physics2D through NoteGeometryChanged.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Frame2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Same placement on the body, up to rounding; rounding grows with the distance from the origin, and a
// bar that falls for minutes must not rebuild its fixtures every step.
bool Near(const Affine2& a, const Affine2& b, Vec2 where) {
    constexpr float eps = 1e-4f;
    // Only the translation tolerance grows: where |x| + |y| is 1000 it is 0.0001 + 0.001 = 0.0011,
    // while the scale and rotation terms stay at 0.0001.
    const float epsMove = eps + 1e-6f * (std::fabs(where.x) + std::fabs(where.y));
    return std::fabs(a.a - b.a) < eps && std::fabs(a.b - b.b) < eps && std::fabs(a.c - b.c) < eps &&
           std::fabs(a.d - b.d) < eps && std::fabs(a.tx - b.tx) < epsMove && std::fabs(a.ty - b.ty) < epsMove;
}

int ClampLayer(int layer) {
    return layer >= 0 && layer < 32 ? layer : 0;
}

}  // namespace

Collider2D::~Collider2D() {
    Release();
}

void Collider2D::OnEnable() {
    _physics = &GetWorld().GetPhysics();
    _dirty = true;
    _physics->Register(this);
}

void Collider2D::OnDisable() {
    Release();
}

// Runs from both OnDisable and the destructor; the null _physics makes the second call do nothing.
// The pointer is cleared last because the steps before it use it.
void Collider2D::Release() {
    if (!_physics) return;
    ReleaseFixtures();
    _physics->Unregister(this);
    _physics = nullptr;
}

// Drops the pointers without destroying anything in Box2D, and leaves the destructor's Release
// with nothing to do.
void Collider2D::ForgetPhysics() {
    _fixtures.clear();
    _ownBody = nullptr;
    _physics = nullptr;
}

void Collider2D::ReleaseFixtures() {
    if (!_fixtures.empty() || _ownBody) _physics->NoteGeometryChanged(this);
    // DestroyFixture ends contacts and can call a contact listener, so the list is emptied first
    // and offers no pointer that is about to die.
    auto fixtures = std::move(_fixtures);
    _fixtures.clear();
    for (b2Fixture* f : fixtures) f->GetBody()->DestroyFixture(f);
    if (_ownBody) {
        _physics->GetB2World().DestroyBody(_ownBody);
        _ownBody = nullptr;
    }
    _owner.Reset();
    _hasOwner = false;
}

void Collider2D::OnFixtureGone(b2Fixture* fixture) {
    std::erase(_fixtures, fixture);
    _dirty = true;
    if (_physics) _physics->NoteGeometryChanged(this);
}

void Collider2D::Warn(const std::string& message) const {
    if (HasWorld()) GetWorld().GetLog().Warning(message);
}

// Searches from the node itself upwards. A rigidbody without a body is passed over, and the search
// goes on to the ancestors.
Rigidbody2D* Collider2D::FindOwner() const {
    for (const Node* n = GetNode(); n; n = n->GetParent())
        for (const auto& c : n->GetAllComponents())
            if (auto* rb = detail::ComponentCast<Rigidbody2D>(c.get()); rb && rb->GetNode() && rb->HasBody())
                return rb;
    return nullptr;
}

Rigidbody2D* Collider2D::GetAttachedRigidbody() const {
    return _physics ? FindOwner() : nullptr;
}

void Collider2D::SetTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    for (b2Fixture* f : _fixtures) f->SetSensor(trigger);
}

void Collider2D::SetOffset(Vec2 offset) {
    if (_offset == offset) return;
    _offset = offset;
    _dirty = true;
}

void Collider2D::SetDensity(float density) {
    _density = std::max(0.0f, density);
    for (b2Fixture* f : _fixtures) f->SetDensity(_density);
    // Box2D does not update a body's mass when a fixture's density changes, so it is recomputed
    // once after all of them are set.
    if (!_fixtures.empty()) _fixtures.front()->GetBody()->ResetMassData();
}

void Collider2D::SetFriction(float friction) {
    _friction = std::max(0.0f, friction);
    for (b2Fixture* f : _fixtures) f->SetFriction(_friction);
}

// Needs an owner: a collider on its own static body reports false here and relies on Sync to
// compare its placement.
bool Collider2D::IsInSync() const {
    return _physics && !_dirty && _hasOwner && GetNode()->GetTransformVersion() == _builtVersion &&
           GetNode()->GetLayer() == _rawLayer;
}

void Collider2D::FollowedOwner() {
    _builtVersion = GetNode()->GetTransformVersion();
}

void Collider2D::Sync() {
    if (!_physics) return;
    const Node* node = GetNode();
    if (!_dirty && node->GetTransformVersion() != _builtVersion) {
        Rigidbody2D* owner = FindOwner();
        // When the old owner is destroyed and none replaces it, both pointers can be null;
        // _hasOwner still tells that there was one.
        const bool ownerChanged = owner != _owner.Get() || (_hasOwner && !owner);
        if (ownerChanged) {
            _dirty = true;
        } else {
            const Frame2D frame = owner ? Frame2D::Of(*owner->GetNode()) : Frame2D::Of(*node);
            const Affine2 toBody = frame.InverseAffine() * Affine2::FromMat4(node->GetLocalToWorld());
            // With an owner, toBody stays the same while both move together. Without one, the
            // frame is the node's own, so moving it from (0, 0) to (5, 0) also leaves toBody
            // unchanged and only the static body has to follow; a new scale does change toBody and
            // rebuilds.
            if (!Near(toBody, _builtToBody, frame.position)) {
                _dirty = true;
            } else {
                // A node set again to where it was (every frame, by an animation at rest) moves nothing.
                if (_ownBody && (_ownBody->GetPosition() != ToB2(frame.position) ||
                                 _ownBody->GetAngle() != frame.angle)) {
                    _ownBody->SetTransform(ToB2(frame.position), frame.angle);
                    _physics->NoteGeometryChanged(this);
                }
                _builtVersion = node->GetTransformVersion();
            }
        }
    }
    if (_dirty) Rebuild();
    // Comes after Rebuild so that Refilter reaches the new fixtures.
    if (node->GetLayer() != _rawLayer) ApplyLayer();
}

void Collider2D::ApplyLayer() {
    // The raw value is remembered, not the clamped one, so layer 40 warns once and is not taken
    // for a new change at the next Sync.
    _rawLayer = GetNode()->GetLayer();
    if (_rawLayer < 0 || _rawLayer >= 32)
        Warn("Collider2D on '" + GetName() + "': physics layer " + std::to_string(_rawLayer) +
             " is outside 0..31; using 0");
    _layer = ClampLayer(_rawLayer);
    // Contacts are re-filtered against the layer matrix on the next step.
    for (b2Fixture* f : _fixtures) f->Refilter();
    _physics->NoteGeometryChanged(this);
}

void Collider2D::Rebuild() {
    ReleaseFixtures();
    // Cleared even if no pieces result, so a collider without area is not rebuilt at each Sync.
    _dirty = false;
    const Node* node = GetNode();
    _builtVersion = node->GetTransformVersion();

    Rigidbody2D* owner = FindOwner();
    _owner = owner;
    _hasOwner = owner != nullptr;
    const Frame2D frame = owner ? Frame2D::Of(*owner->GetNode()) : Frame2D::Of(*node);
    _builtToBody = frame.InverseAffine() * Affine2::FromMat4(node->GetLocalToWorld());

    _physics->NoteGeometryChanged(this);
    std::vector<ShapePiece> pieces;
    CollectPieces(_builtToBody, pieces);
    if (pieces.empty()) return;

    b2Body* body = nullptr;
    if (owner) {
        body = owner->GetB2Body();
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(frame.position);
        def.angle = frame.angle;
        // Created only once there are pieces to carry, so an empty collider leaves no body behind.
        _ownBody = _physics->GetB2World().CreateBody(&def);
        body = _ownBody;
    }
    for (const ShapePiece& piece : pieces) {
        b2FixtureDef def;
        b2CircleShape circle;
        b2PolygonShape polygon;
        // The shapes may live on the stack because CreateFixture clones the one it is given.
        if (piece.radius > 0) {
            circle.m_p = ToB2(piece.centre);
            circle.m_radius = piece.radius;
            def.shape = &circle;
        } else {
            std::vector<b2Vec2> pts;
            for (Vec2 p : piece.points) pts.push_back(ToB2(p));
            polygon.Set(pts.data(), static_cast<int32>(pts.size()));
            def.shape = &polygon;
        }
        def.density = _density;
        def.friction = _friction;
        def.isSensor = _isTrigger;
        // Leads from a Box2D fixture back to its collider.
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        _fixtures.push_back(body->CreateFixture(&def));
    }
}

int Collider2D::GetShapeCount() const {
    if (_physics) _physics->SyncTransforms();
    return static_cast<int>(_fixtures.size());
}

Bounds2D Collider2D::GetBounds() const {
    if (_physics) _physics->SyncTransforms();
    if (_fixtures.empty()) {
        const Vec2 p = GetNode()->GetPosition().XY();
        return {p, p};
    }
    const auto boxOf = [](const b2Fixture* f) {
        b2AABB piece;
        // Measures the shape at the body's current transform. Child index 0 is enough, as circles
        // and polygons have a single child.
        f->GetShape()->ComputeAABB(&piece, f->GetBody()->GetTransform(), 0);
        return piece;
    };
    b2AABB box = boxOf(_fixtures.front());
    for (size_t i = 1; i < _fixtures.size(); ++i) box.Combine(boxOf(_fixtures[i]));
    return {FromB2(box.lowerBound), FromB2(box.upperBound)};
}

}  // namespace engine
