#pragma once
// Advances every enabled animator of the world once per frame in the Update phase, in creation order,
// by game time (or real time for animators that ask for it). Animators register themselves when they
// come alive and drop out through weak handles when they are freed.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class World;
class Animator;

class AnimatorSystem : public WorldSystem {
public:
    explicit AnimatorSystem(World& world);

    void Register(Animator* animator);
    // Animators still alive (enabled or not).
    int Count() const;

    void Update() override;

private:
    void Insert(Animator* animator);

    World& _world;
    std::vector<Weak<Animator>> _animators;  // ordered by instance id
    // Animators made while the frame's pass runs: they join after it, and the pass walks _animators
    // as it was (no copy of the handles each frame).
    std::vector<Weak<Animator>> _joining;
    bool _advancing = false;
};

}  // namespace engine
