/*
 * Keeps weak handles to animators sorted by instance id and advances the live, enabled ones on
 * each update. Registration goes straight into the sorted list, except during a pass, when it
 * waits in a second list that is merged once the pass ends. That keeps the walked list's size and
 * order fixed while event handlers run.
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
    if (_advancing)
        _joining.emplace_back(animator);
    else
        Insert(animator);
}

void AnimatorSystem::Insert(Animator* animator) {
    // Dead handles must go first, because the search below dereferences each handle it compares.
    std::erase_if(_animators, [](const Weak<Animator>& w) { return !w; });
    const uint64_t id = animator->GetInstanceId();
    auto at =
        std::lower_bound(_animators.begin(), _animators.end(), id,
                         [](const Weak<Animator>& w, uint64_t v) { return w.Get()->GetInstanceId() < v; });
    // Registering the same animator twice leaves one entry.
    if (at != _animators.end() && at->Get() == animator) return;
    _animators.insert(at, Weak<Animator>(animator));
}

int AnimatorSystem::Count() const {
    auto alive = [](auto& w) { return w.IsAlive(); };
    return static_cast<int>(std::count_if(_animators.begin(), _animators.end(), alive) +
                            std::count_if(_joining.begin(), _joining.end(), alive));
}

void AnimatorSystem::Update() {
    std::erase_if(_animators, [](const Weak<Animator>& w) { return !w; });
    const float dt = _world.GetTime().GetDeltaTime();
    const float realDt = _world.GetTime().GetUnscaledDeltaTime();
    // Event handlers may create or destroy animators: new ones wait in _joining and first move next
    // frame, freed ones read as empty handles.
    _advancing = true;
    const size_t n = _animators.size();
    for (size_t i = 0; i < n; ++i) {
        // Looked up at its own turn, since the handlers of an earlier animator may have freed this
        // one.
        Animator* a = _animators[i].Get();
        if (!a || a->IsDestroyQueued() || !a->IsActiveAndEnabled()) continue;
        a->Advance(a->updateIndependent ? realDt : dt);
    }
    _advancing = false;
    if (_joining.empty()) return;
    std::vector<Weak<Animator>> joining;
    joining.swap(_joining);
    // An animator made and freed within the same pass is dropped here.
    for (auto& w : joining)
        if (Animator* a = w.Get()) Insert(a);
}

}  // namespace engine
