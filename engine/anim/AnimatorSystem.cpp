/*
 * Keeps weak handles to animators in a vector sorted by instance id and advances the live, enabled
 * ones on each update. Register maintains both the order and the uniqueness, while Update walks a
 * copy, so the list may change under it.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

AnimatorSystem::AnimatorSystem(World& world) : _world(world) {
    world.AddSystem(this);
}

void AnimatorSystem::Register(Animator* animator) {
    if (!animator) return;
    // Dead handles must go first, because the search below dereferences every handle it probes.
    std::erase_if(_animators, [](const Weak<Animator>& w) { return !w; });
    const uint64_t id = animator->GetInstanceId();
    auto at =
        std::lower_bound(_animators.begin(), _animators.end(), id,
                         [](const Weak<Animator>& w, uint64_t v) { return w.Get()->GetInstanceId() < v; });
    // The search lands on the animator's own slot if it is already listed, so registering twice
    // adds nothing.
    if (at != _animators.end() && at->Get() == animator) return;
    _animators.insert(at, Weak<Animator>(animator));
}

int AnimatorSystem::Count() const {
    return static_cast<int>(
        std::count_if(_animators.begin(), _animators.end(), [](auto& w) { return w.IsAlive(); }));
}

void AnimatorSystem::Update() {
    std::erase_if(_animators, [](const Weak<Animator>& w) { return !w; });
    const float dt = _world.GetTime().GetDeltaTime();
    const float realDt = _world.GetTime().GetUnscaledDeltaTime();
    // A snapshot: event handlers may create or destroy animators; new ones first move next frame.
    const std::vector<Weak<Animator>> frame = _animators;
    for (const auto& w : frame) {
        Animator* a = w.Get();
        // An animator freed earlier in this same pass shows up here as null.
        if (!a || a->IsDestroyQueued() || !a->IsActiveAndEnabled()) continue;
        a->Advance(a->updateIndependent ? realDt : dt);
    }
}

}  // namespace engine
