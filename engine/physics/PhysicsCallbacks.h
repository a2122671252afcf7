#pragma once
// The hooks Box2D calls on the physics module: the layer collision test for new contacts, and the
// goodbye notes for fixtures and joints that die with their body, which clear the components' links.
// Neither creates nor destroys anything, so both are safe inside a step.
#include <box2d/box2d.h>

namespace engine {

class Physics2D;

class PhysicsCallbacks final : public b2DestructionListener, public b2ContactFilter {
public:
    explicit PhysicsCallbacks(const Physics2D& physics) : _physics(physics) {}

    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    const Physics2D& _physics;
};

}  // namespace engine
