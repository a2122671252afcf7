/*
 * Carries out handle calls by looking the tween up in the manager afresh each time, so no tween
 * pointer outlives a call. Settings, pausing and playing are written straight into the tween's
 * fields. Operations that can run callbacks or write the driven value go to the manager inside a
 * Busy scope, which keeps the tween's memory in place until the outermost scope ends.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// Id returns a reference, so a missing tween needs a string that outlives the call.
const std::string kNoId;
}

Tween* TweenHandle::Live() const {
    return _manager ? _manager->Find(_tweenId) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease e) {
    Tween* t = Live();
    if (!t) return *this;
    t->ease = e;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    Tween* t = Live();
    if (!t) return *this;
    t->delay = seconds > 0 ? seconds : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    Tween* t = Live();
    if (!t) return *this;
    // Any negative count is stored as -1, endless, and 0 as a single play: -5 gives -1, 0 gives 1.
    t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    t->loopType = type;
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool independentUpdate) {
    Tween* t = Live();
    if (!t) return *this;
    t->independent = independentUpdate;
    return *this;
}

TweenHandle& TweenHandle::SetId(std::string id) {
    Tween* t = Live();
    if (!t) return *this;
    t->id = std::move(id);
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    Tween* t = Live();
    if (!t) return *this;
    t->autoKill = autoKill;
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    Tween* t = Live();
    if (!t) return *this;
    // Read only when the start value is captured, so a change on a tween that has already started
    // has no effect, even after a restart.
    t->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    Tween* t = Live();
    if (!t) return *this;
    t->onComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    Tween* t = Live();
    if (!t) return *this;
    t->onUpdate = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
    Tween* t = Live();
    if (!t) return *this;
    t->onKill = std::move(fn);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    Tween* t = Live();
    if (!t) return;
    // KillTween still reads the tween after its callbacks return. Closing this scope may sweep the
    // tween away, so t must not be used afterwards.
    TweenManager::Busy busy(*_manager);
    _manager->KillTween(*t, complete, false);
}

void TweenHandle::Pause() {
    Tween* t = Live();
    if (!t) return;
    t->playing = false;
}

void TweenHandle::Play() {
    Tween* t = Live();
    if (!t) return;
    // A completed tween that was kept has to be restarted instead.
    if (!t->complete) t->playing = true;
}

void TweenHandle::Restart(bool includeDelay) {
    Tween* t = Live();
    if (!t) return;
    TweenManager::Busy busy(*_manager);
    _manager->RestartTween(*t, includeDelay, true);
}

void TweenHandle::Complete() {
    Tween* t = Live();
    if (!t) return;
    TweenManager::Busy busy(*_manager);
    _manager->CompleteTween(*t);
}

void TweenHandle::Rewind() {
    Tween* t = Live();
    if (!t) return;
    TweenManager::Busy busy(*_manager);
    _manager->RestartTween(*t, true, false);
}

bool TweenHandle::IsActive() const {
    Tween* t = Live();
    if (!t) return false;
    return true;
}

bool TweenHandle::IsPlaying() const {
    Tween* t = Live();
    if (!t) return false;
    return t->playing && !t->complete;
}

bool TweenHandle::IsComplete() const {
    Tween* t = Live();
    if (!t) return false;
    return t->complete;
}

float TweenHandle::Duration() const {
    Tween* t = Live();
    if (!t) return 0.0f;
    return t->duration;
}

const std::string& TweenHandle::Id() const {
    Tween* t = Live();
    if (!t) return kNoId;
    return t->id;
}

}  // namespace engine
