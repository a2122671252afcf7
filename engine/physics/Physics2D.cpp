/*
 * Keeps one Box2D world in step with the node tree and answers overlap and cast queries against
 * it. Bodies, colliders and joints register here as raw pointers. SyncTransforms carries node
 * changes into Box2D, bodies first, then colliders, then joints; FixedStep and the queries run it
 * before they touch the world. Queries collect candidates by bounding box, test the exact shapes,
 * then use the collider's instance id to settle order. Two counters, one for geometry and one for
 * the collider set, let a reader detect change by comparing numbers.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Limits the sweep so that an infinite distance, which the argument check lets through, still
// gives a finite end point and query box.
constexpr float kMaxCastDistance = 1e5f;

// Gathers candidates only: the broad phase compares enlarged boxes, so callers must still test the
// real shape. Returning true keeps the search going. A fixture with several children can be
// reported more than once.
class FixtureCollector final : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
};

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// The layer must be in 0..31, since a wider shift is undefined. A mask of 4 (binary 100) accepts
// layer 2 alone.
bool InMask(const Collider2D* c, uint32_t mask) {
    return (mask >> c->GetPhysicsLayer()) & 1u;
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Gap between a point and the fixture's true outline (no Box2D skin); 0 inside. `closest` gets the
// nearest point of the shape.
float GapToShape(const b2Fixture* f, int32 child, const b2Vec2& p, b2Vec2* closest) {
    b2DistanceInput in;
    in.proxyA.Set(f->GetShape(), child);
    in.proxyB.Set(&p, 1, 0.0f);
    in.transformA = f->GetBody()->GetTransform();
    in.transformB.SetIdentity();
    // Without radii a polygon is measured at its true edge, but a circle shrinks to its centre
    // point, so its radius is taken off by hand below. A point 5 from the centre of a circle of
    // radius 2 gives gap 3, with the nearest point 2/5 of the way from centre to point.
    in.useRadii = false;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess; a zero count makes it start afresh instead
    // of using uninitialised indices.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    float gap = out.distance;
    b2Vec2 near = out.pointA;
    if (f->GetType() == b2Shape::e_circle) {
        const float r = f->GetShape()->m_radius;
        if (gap > r)
            near = out.pointA + (r / gap) * (p - out.pointA);
        else
            near = p;
        gap = std::max(0.0f, gap - r);
    }
    if (closest) *closest = near;
    return gap;
}

b2AABB CircleBox(Vec2 c, float r) {
    b2AABB box;
    box.lowerBound = {c.x - r, c.y - r};
    box.upperBound = {c.x + r, c.y + r};
    return box;
}

}  // namespace

Physics2D::Physics2D(World& world) : _world(world) {
    world.AddSystem(this);
    // Row i holds one bit per layer; a set bit means the pair collides, so all ones lets every
    // pair collide.
    _collides.fill(0xFFFFFFFFu);
    _callbacks = std::make_unique<PhysicsCallbacks>(*this);
    _b2 = std::make_unique<b2World>(b2Vec2(0.0f, -25.0f));
    _b2->SetDestructionListener(_callbacks.get());
    _b2->SetContactFilter(_callbacks.get());
    b2BodyDef ground;
    // A default body definition is static and sits at the origin. Box2D counts this body too,
    // which is why GetBodyCount subtracts one.
    _ground = _b2->CreateBody(&ground);
}

Physics2D::~Physics2D() {
    // Components that outlive the module must not touch the freed Box2D world.
    for (Rigidbody2D* b : _bodies) b->ForgetPhysics();
    for (Collider2D* c : _colliders) c->ForgetPhysics();
    for (Joint2D* j : _joints) j->ForgetPhysics();
    _b2.reset();
}

Vec2 Physics2D::GetGravity() const {
    return FromB2(_b2->GetGravity());
}
void Physics2D::SetGravity(Vec2 gravity) {
    _b2->SetGravity(ToB2(gravity));
}

bool Physics2D::IsLocked() const {
    return _b2->IsLocked();
}

bool Physics2D::ValidLayer(int layer, const char* what) const {
    if (layer >= 0 && layer < 32) return true;
    _world.GetLog().Error(std::string(what) + ": layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

// Both rows are written to keep the matrix symmetric: ignoring layers 1 and 3 clears bit 3 of row
// 1 and bit 1 of row 3. Box2D does not ask the filter again for existing contacts by itself, so
// fixtures on either layer are refiltered.
void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA, "IgnoreLayerCollision") || !ValidLayer(layerB, "IgnoreLayerCollision")) return;
    const uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    if (ignore) {
        _collides[layerA] &= ~bitB;
        _collides[layerB] &= ~bitA;
    } else {
        _collides[layerA] |= bitB;
        _collides[layerB] |= bitA;
    }
    for (Collider2D* c : _colliders)
        if (c->GetPhysicsLayer() == layerA || c->GetPhysicsLayer() == layerB)
            for (b2Fixture* f : c->GetFixtures()) f->Refilter();
}

// A layer out of range reads as "not ignored", without the error that the setter logs.
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
    return ((_collides[layerA] >> layerB) & 1u) == 0;
}

// Listed before creation, because CreateBody does nothing while the world is locked; the next
// SyncTransforms then finds the body in the list and tries again.
void Physics2D::Register(Rigidbody2D* body) {
    _bodies.push_back(body);
    body->CreateBody();
}
void Physics2D::Unregister(Rigidbody2D* body) {
    std::erase(_bodies, body);
}
void Physics2D::Register(Collider2D* collider) {
    _colliders.push_back(collider);
    ++_colliderSetVersion;
    ++_geometryVersion;
}
void Physics2D::Unregister(Collider2D* collider) {
    std::erase(_colliders, collider);
    ++_colliderSetVersion;
    ++_geometryVersion;
}

// The counter is raised first, so each change gets a number of its own. A collider noted once per
// fixture simply keeps the last one.
void Physics2D::NoteGeometryChanged(Collider2D* collider) {
    collider->SetGeometryVersion(++_geometryVersion);
}

void Physics2D::NoteBodyMoved(b2Body* body) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D* c = ColliderOf(f)) NoteGeometryChanged(c);
}

// Only the outermost batch syncs and later clears the flag; nested ones do neither. The sync must
// come before the flag is set, because SyncTransforms returns at once while it is on.
Physics2D::QueryBatch::QueryBatch(Physics2D& physics) : _physics(physics), _outer(!physics._inQueryBatch) {
    if (!_outer) return;
    _physics.SyncTransforms();
    _physics._inQueryBatch = true;
}

Physics2D::QueryBatch::~QueryBatch() {
    if (_outer) _physics._inQueryBatch = false;
}
void Physics2D::Register(Joint2D* joint) {
    _joints.push_back(joint);
}
void Physics2D::Unregister(Joint2D* joint) {
    std::erase(_joints, joint);
}

void Physics2D::MarkCollidersDirtyUnder(const Node* node) {
    for (Collider2D* c : _colliders)
        if (c->GetNode() == node || c->GetNode()->IsChildOf(node)) c->MarkDirty();
}

void Physics2D::OnBodyCreated(Rigidbody2D* body) {
    // Colliders below may have sat on their own static bodies, or on a farther rigidbody.
    MarkCollidersDirtyUnder(body->GetNode());
    // A joint may have been waiting for this body at either end.
    for (Joint2D* j : _joints) j->TryBuild();
}

void Physics2D::OnBodyDestroyed(const Node* node) {
    MarkCollidersDirtyUnder(node);
}

// Does nothing during a step, inside a batch or when re-entered. Bodies go first because colliders
// attach to them and joints need both ends. The loops use indices, which stay usable if a call on
// the way appends to a list.
void Physics2D::SyncTransforms() {
    if (_syncing || _inQueryBatch || IsLocked()) return;
    _syncing = true;
    for (size_t i = 0; i < _bodies.size(); ++i) {
        _bodies[i]->CreateBody();
        _bodies[i]->PushIfMoved();
    }
    for (size_t i = 0; i < _colliders.size(); ++i) _colliders[i]->Sync();
    for (size_t i = 0; i < _joints.size(); ++i) _joints[i]->TryBuild();
    _syncing = false;
}

void Physics2D::FixedStep(float dt) {
    SyncTransforms();
    _b2->Step(dt, kVelocityIterations, kPositionIterations);
    // Sleeping bodies did not move: only awake ones are read back.
    for (Rigidbody2D* b : _bodies) {
        // Kinematic bodies count as moved here too, so their colliders get new versions although
        // WriteBack leaves their nodes alone.
        if (b->TakeStepMove()) NoteBodyMoved(b->GetB2Body());
        b->WriteBack();
    }
}

int Physics2D::GetBodyCount() const {
    return _b2->GetBodyCount() - 1;
}
int Physics2D::GetJointCount() const {
    return _b2->GetJointCount();
}

// A cast of zero length: only colliders overlapping at the start are reported. Bad arguments are
// logged by CircleCastAll and give an empty list.
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 centre, float radius, uint32_t layerMask) {
    const std::vector<RaycastHit2D> hits = CircleCastAll(centre, radius, {}, 0, layerMask);
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (const RaycastHit2D& hit : hits) out.push_back(hit.collider);
    return out;
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   uint32_t layerMask) {
    if (!Finite(origin) || !Finite(direction) || !std::isfinite(radius) || radius < 0 ||
        std::isnan(distance)) {
        _world.GetLog().Error(
            "CircleCast: bad argument (origin, direction and radius must be finite, radius >= 0)");
        return {};
    }
    SyncTransforms();
    distance = std::clamp(distance, 0.0f, kMaxCastDistance);
    const Vec2 dir = direction.Normalized();
    // Without a direction or a distance the cast becomes a plain overlap test at the origin.
    const bool sweep = dir != Vec2{} && distance > 0;
    const Vec2 end = sweep ? origin + dir * distance : origin;

    FixtureCollector query;
    query.found.reserve(16);
    // The path is straight, so the box around both end circles covers all of it: radius 1 moving
    // 10 along x from the origin gives x -1..11, y -1..1.
    b2AABB box = CircleBox(origin, radius);
    box.Combine(CircleBox(end, radius));
    _b2->QueryAABB(&query, box);

    // Best hit per collider, in creation order at the end (a query meets a handful).
    std::vector<std::pair<uint64_t, RaycastHit2D>> best;
    const b2Vec2 from = ToB2(origin);
    for (b2Fixture* f : query.found) {
        Collider2D* c = ColliderOf(f);
        if (!c || !InMask(c, layerMask)) continue;
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            RaycastHit2D hit{c, {}, 0};
            b2Vec2 closest;
            // The comparison is strict, so a circle that just touches is not a starting overlap.
            // With radius 0 no gap can be below it, and TestPoint decides instead.
            if (GapToShape(f, child, from, &closest) < radius || (radius == 0 && f->TestPoint(from))) {
                hit.point = FromB2(closest);
            } else if (sweep) {
                b2ShapeCastInput in;
                in.proxyA.Set(f->GetShape(), child);
                // The moving circle is a single point with a radius, already in world coordinates,
                // hence the identity transform.
                in.proxyB.Set(&from, 1, radius);
                in.transformA = f->GetBody()->GetTransform();
                in.transformB.SetIdentity();
                in.translationB = ToB2(dir * distance);
                b2ShapeCastOutput cast;
                if (!b2ShapeCast(&cast, &in) || cast.lambda > 1.0f) continue;
                hit.point = FromB2(cast.point);
                // Lambda is the fraction of the translation travelled at contact: 0.25 of an 8
                // unit cast is distance 2.
                hit.distance = cast.lambda * distance;
            } else {
                continue;
            }
            const uint64_t id = c->GetInstanceId();
            // A collider made of several pieces yields one hit, its nearest; on a tie the first
            // found stays.
            auto it = std::find_if(best.begin(), best.end(), [id](const auto& b) { return b.first == id; });
            if (it == best.end())
                best.emplace_back(id, hit);
            else if (hit.distance < it->second.distance)
                it->second = hit;
        }
    }
    std::sort(best.begin(), best.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<RaycastHit2D> out;
    out.reserve(best.size());
    for (auto& [id, hit] : best) out.push_back(hit);
    return out;
}

// A point that is not finite gives null without a log entry. The small box only finds candidates,
// TestPoint decides, and the lowest instance id wins whatever order the broad phase reports.
Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    if (!Finite(point)) return nullptr;
    SyncTransforms();
    FixtureCollector query;
    _b2->QueryAABB(&query, CircleBox(point, 0.001f));
    Collider2D* first = nullptr;
    for (b2Fixture* f : query.found) {
        Collider2D* c = ColliderOf(f);
        if (!c || !InMask(c, layerMask) || !f->TestPoint(ToB2(point))) continue;
        if (!first || c->GetInstanceId() < first->GetInstanceId()) first = c;
    }
    return first;
}

}  // namespace engine
