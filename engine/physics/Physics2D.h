#pragma once
// The world's 2D physics: one Box2D world, the layer collision matrix, and the overlap and cast
// queries the game asks. Components (Rigidbody2D, colliders, joints) register here while enabled.
// Before every step and every query the Box2D side is brought up to date with the node tree (bodies
// of nodes moved by code, rebuilt or moved fixtures, pending joints); after a step dynamic bodies
// write their pose back to their nodes. Nothing is created or destroyed inside a Box2D step.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/RaycastHit2D.h"

class b2Body;
class b2World;

namespace engine {

class World;
class Collider2D;
class Joint2D;
class Node;
class PhysicsCallbacks;
class Rigidbody2D;

class Physics2D : public WorldSystem {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit Physics2D(World& world);
    ~Physics2D() override;

    // World units per second squared; (0, -25) by default.
    Vec2 GetGravity() const;
    void SetGravity(Vec2 gravity);

    // The layer collision matrix (symmetric; every pair collides by default). Layers are 0..31.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    void FixedStep(float dt) override;
    // Brings Box2D up to date with the nodes; every query does this itself.
    void SyncTransforms();

    // Colliders on a layer of `layerMask` whose shape overlaps the circle, in creation order.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius, uint32_t layerMask = kAllLayers);
    // Colliders the circle touches moving from `origin` along `direction` for `distance`, in creation
    // order. A zero direction reports every collider overlapping the circle at the origin, distance 0.
    std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                            uint32_t layerMask = kAllLayers);
    // The first collider (creation order) whose shape contains the point; null if none.
    Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);

    // Bumped whenever a collider's shapes move, are rebuilt, change layer or go: equal values mean every
    // shape is where it was. Each collider keeps the value of its own last change.
    uint64_t GetGeometryVersion() const { return _geometryVersion; }
    // Bumped whenever a collider registers or unregisters.
    uint64_t GetColliderSetVersion() const { return _colliderSetVersion; }
    // The enabled colliders, in registration order.
    const std::vector<Collider2D*>& GetColliders() const { return _colliders; }

    // While one lives, queries skip their own sync (it runs once, when the batch opens): for a burst of
    // read-only queries with nothing moved in between.
    class QueryBatch {
    public:
        explicit QueryBatch(Physics2D& physics);
        ~QueryBatch();
        QueryBatch(const QueryBatch&) = delete;
        QueryBatch& operator=(const QueryBatch&) = delete;

    private:
        Physics2D& _physics;
        bool _outer;
    };

    // Box2D bodies and joints that exist now (the module's own anchor body not counted).
    int GetBodyCount() const;
    int GetJointCount() const;

    // --- used by the physics components ---
    b2World& GetB2World() { return *_b2; }
    b2Body* GetGround() const { return _ground; }
    bool IsLocked() const;
    void Register(Rigidbody2D* body);
    void Unregister(Rigidbody2D* body);
    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    void Register(Joint2D* joint);
    void Unregister(Joint2D* joint);
    void OnBodyCreated(Rigidbody2D* body);
    void OnBodyDestroyed(const Node* node);
    void NoteGeometryChanged(Collider2D* collider);
    void NoteBodyMoved(b2Body* body);

private:
    void MarkCollidersDirtyUnder(const Node* node);
    bool ValidLayer(int layer, const char* what) const;

    World& _world;
    std::unique_ptr<PhysicsCallbacks> _callbacks;  // declared before the Box2D world: outlives it
    std::unique_ptr<b2World> _b2;
    b2Body* _ground = nullptr;
    std::array<uint32_t, 32> _collides{};
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _colliders;
    std::vector<Joint2D*> _joints;
    bool _syncing = false;
    bool _inQueryBatch = false;
    uint64_t _geometryVersion = 0;
    uint64_t _colliderSetVersion = 0;
};

}  // namespace engine
