#pragma once
// Base of the 2D colliders. A collider's shapes become fixtures of the Rigidbody2D on its node or on
// its nearest ancestor; with none, of a private static body that follows the node. The node's scale is
// baked into the fixture geometry and the fixtures carry the node's physics layer (0..31). Fixtures are
// (re)built by the physics module before its next step or query, so edits are cheap to batch.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds2D.h"
#include "engine/physics/Rigidbody2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Physics2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    // Shifts the shape in the node's local units.
    Vec2 GetOffset() const { return _offset; }
    void SetOffset(Vec2 offset);
    float GetDensity() const { return _density; }
    void SetDensity(float density);
    float GetFriction() const { return _friction; }
    void SetFriction(float friction);

    // The rigidbody whose body carries this collider; null when it sits on its own static body.
    Rigidbody2D* GetAttachedRigidbody() const;
    // World box around the fixtures; a point at the node when there are none.
    Bounds2D GetBounds() const;
    // Number of Box2D fixtures (convex pieces) the collider currently has.
    int GetShapeCount() const;
    // The physics layer the fixtures were last built with.
    int GetPhysicsLayer() const { return _layer; }

    // --- used by the physics module ---
    void Sync();                             // rebuilds or moves the fixtures if anything changed
    void OnFixtureGone(b2Fixture* fixture);  // Box2D destroyed the body under a fixture
    void MarkDirty() { _dirty = true; }
    const std::vector<b2Fixture*>& GetFixtures() const { return _fixtures; }
    void ForgetPhysics();
    // True while the fixtures fit the node as it is: nothing changed since the last build or sync.
    bool IsInSync() const;
    // The owner body carried this node rigidly: the fixtures still sit where they belong on it.
    void FollowedOwner();
    uint64_t GetGeometryVersion() const { return _geometryVersion; }
    void SetGeometryVersion(uint64_t v) { _geometryVersion = v; }

protected:
    // One convex piece in body coordinates: a circle when radius > 0, else a polygon.
    struct ShapePiece {
        std::vector<Vec2> points;
        Vec2 centre;
        float radius = 0;
    };
    // Appends the collider's pieces, mapping node-local points into body space with `toBody`.
    virtual void CollectPieces(const Affine2& toBody, std::vector<ShapePiece>& out) = 0;
    void Warn(const std::string& message) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Rigidbody2D* FindOwner() const;
    void Rebuild();
    void ReleaseFixtures();
    void Release();
    void ApplyLayer();

    Physics2D* _physics = nullptr;
    std::vector<b2Fixture*> _fixtures;
    b2Body* _ownBody = nullptr;  // the static body of a collider without rigidbody
    Weak<Rigidbody2D> _owner;
    bool _hasOwner = false;
    bool _dirty = true;
    uint64_t _builtVersion = 0;
    uint64_t _geometryVersion = 0;
    Affine2 _builtToBody;
    int _layer = 0;
    int _rawLayer = INT_MIN;  // the node's layer as last read; INT_MIN before the first sync

    bool _isTrigger = false;
    Vec2 _offset;
    float _density = 1;
    float _friction = 0.4f;
};

}  // namespace engine
