/*
 * Creates tweens, moves them once per Update and disposes of them. The factories wrap a getter and
 * a setter in a driver and pass it to Add, which stores the tween in the owning list and in a
 * lookup by number. Update hands the frame time to Advance, which waits out the delay, captures
 * the start value, counts plays and writes through ApplyAt or, at the end, Finish. Killing only
 * sets a flag; Sweep frees flagged tweens once no Busy scope is open, so a Tween reference stays
 * valid while callbacks run.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/tween/PathDriver.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPaths.h"

namespace engine {

namespace {
// Frame times are sums of floats; a delay or duration reached within this margin counts as reached,
// so a 0.5 s delay at 60 fps ends on frame 30, not 31.
constexpr double kEps = 1e-5;

template <class T>
std::function<T()> Getter(Weak<Node> w, T (Node::*get)() const) {
    // The node is held weakly, so a node that has died reads as a default value instead of being
    // dereferenced.
    return [w, get]() -> T { return w ? (w.Get()->*get)() : T{}; };
}
template <class T>
std::function<void(T)> Setter(Weak<Node> w, void (Node::*set)(T)) {
    return [w, set](T v) {
        if (Node* n = w.Get()) (n->*set)(v);
    };
}
}  // namespace

TweenManager::TweenManager(World& world) : _world(world) {
    world.AddSystem(this);
}

// Defined here because the header only forward-declares Tween, and destroying the owning list
// needs the complete type.
TweenManager::~TweenManager() = default;

// --- creation ---

TweenHandle TweenManager::Add(const Object* target, std::unique_ptr<TweenDriver> driver, float duration) {
    auto t = std::make_unique<Tween>();
    // Numbers start at 1 and are not reused, so a default handle's 0 matches no tween and an old
    // handle cannot reach a newer one.
    t->number = ++_nextId;
    // Kept apart from the weak handle so that a tween created without a target, which has no
    // liveness check, differs from one whose target has died.
    t->hasTarget = target != nullptr;
    t->target = Weak<Object>(const_cast<Object*>(target));
    t->driver = std::move(driver);
    t->duration = duration > 0 ? duration : 0.0f;  // also catches NaN
    t->startFrame = StartFrame();
    _byId[t->number] = t.get();
    _tweens.push_back(std::move(t));
    return TweenHandle(this, _nextId);
}

TweenHandle TweenManager::To(const Object* target, std::function<float()> get, std::function<void(float)> set,
                             float end, float duration) {
    return Add(target, std::make_unique<ValueDriver<float>>(std::move(get), std::move(set), end), duration);
}

TweenHandle TweenManager::To(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                             Vec3 end, float duration) {
    return Add(target, std::make_unique<ValueDriver<Vec3>>(std::move(get), std::move(set), end), duration);
}

TweenHandle TweenManager::To(const Object* target, std::function<Color()> get, std::function<void(Color)> set,
                             Color end, float duration) {
    return Add(target, std::make_unique<ValueDriver<Color>>(std::move(get), std::move(set), end), duration);
}

TweenHandle TweenManager::DOMove(Node* node, Vec3 end, float d) {
    if (!node) return {};
    Weak<Node> w(node);
    return To(node, Getter<Vec3>(w, &Node::GetPosition), Setter<Vec3>(w, &Node::SetPosition), end, d);
}

TweenHandle TweenManager::DOMoveX(Node* node, float end, float d) {
    if (!node) return {};
    Weak<Node> w(node);
    return To(
        node, [w] { return w ? w->GetPosition().x : 0.0f; },
        [w](float v) {
            // The other two axes are read at each write, so separate tweens on x and y of one node
            // can run together.
            if (Node* n = w.Get()) n->SetPosition({v, n->GetPosition().y, n->GetPosition().z});
        },
        end, d);
}

TweenHandle TweenManager::DOMoveY(Node* node, float end, float d) {
    if (!node) return {};
    Weak<Node> w(node);
    return To(
        node, [w] { return w ? w->GetPosition().y : 0.0f; },
        [w](float v) {
            if (Node* n = w.Get()) n->SetPosition({n->GetPosition().x, v, n->GetPosition().z});
        },
        end, d);
}

TweenHandle TweenManager::DOLocalMove(Node* node, Vec3 end, float d) {
    if (!node) return {};
    Weak<Node> w(node);
    return To(node, Getter<Vec3>(w, &Node::GetLocalPosition), Setter<Vec3>(w, &Node::SetLocalPosition), end,
              d);
}

TweenHandle TweenManager::DOLocalMoveX(Node* node, float end, float d) {
    if (!node) return {};
    Weak<Node> w(node);
    return To(
        node, [w] { return w ? w->GetLocalPosition().x : 0.0f; },
        [w](float v) {
            if (Node* n = w.Get()) n->SetLocalPosition({v, n->GetLocalPosition().y, n->GetLocalPosition().z});
        },
        end, d);
}

TweenHandle TweenManager::DOLocalMoveY(Node* node, float end, float d) {
    if (!node) return {};
    Weak<Node> w(node);
    return To(
        node, [w] { return w ? w->GetLocalPosition().y : 0.0f; },
        [w](float v) {
            if (Node* n = w.Get()) n->SetLocalPosition({n->GetLocalPosition().x, v, n->GetLocalPosition().z});
        },
        end, d);
}

TweenHandle TweenManager::DORotate(Node* node, Vec3 worldEuler, float d) {
    if (!node) return {};
    Weak<Node> w(node);
    // Goes to Add directly because To has no way to ask for the shortest turn. From 350 to 10 the
    // raw change of -340 folds to +20, so the angle rises through 360, and the final write is 10,
    // not 370.
    return Add(node,
               std::make_unique<ValueDriver<Vec3>>(Getter<Vec3>(w, &Node::GetEulerAngles),
                                                   Setter<Vec3>(w, &Node::SetEulerAngles), worldEuler, true),
               d);
}

TweenHandle TweenManager::DOLocalRotate(Node* node, Vec3 localEuler, float d) {
    if (!node) return {};
    Weak<Node> w(node);
    return Add(
        node,
        std::make_unique<ValueDriver<Vec3>>(Getter<Vec3>(w, &Node::GetLocalEulerAngles),
                                            Setter<Vec3>(w, &Node::SetLocalEulerAngles), localEuler, true),
        d);
}

TweenHandle TweenManager::DOScale(Node* node, Vec3 end, float d) {
    if (!node) return {};
    Weak<Node> w(node);
    return To(node, Getter<Vec3>(w, &Node::GetLocalScale), Setter<Vec3>(w, &Node::SetLocalScale), end, d);
}

TweenHandle TweenManager::DOScale(Node* node, float end, float d) {
    return DOScale(node, Vec3{end, end, end}, d);
}

TweenHandle TweenManager::DOShakePosition(Node* node, float duration, float strength, int vibrato,
                                          float randomness, bool snapping, bool fadeOut) {
    if (!node) return {};
    Weak<Node> w(node);
    // Nothing is drawn from the world's Random here; the driver receives the function and the
    // draws happen when it is called.
    auto build = [this, duration, strength, vibrato, randomness, fadeOut] {
        return TweenPaths::Shake(_world.GetRandom(), duration, strength, vibrato, randomness, fadeOut);
    };
    TweenHandle h =
        Add(node,
            std::make_unique<PathDriver>(Getter<Vec3>(w, &Node::GetLocalPosition),
                                         Setter<Vec3>(w, &Node::SetLocalPosition), build, snapping),
            duration);
    return h.SetEase(Ease::Linear);
}

TweenHandle TweenManager::DOPunchScale(Node* node, Vec3 punch, float duration, int vibrato,
                                       float elasticity) {
    if (!node) return {};
    Weak<Node> w(node);
    auto build = [punch, duration, vibrato, elasticity] {
        return TweenPaths::Punch(punch, duration, vibrato, elasticity);
    };
    TweenHandle h = Add(node,
                        std::make_unique<PathDriver>(Getter<Vec3>(w, &Node::GetLocalScale),
                                                     Setter<Vec3>(w, &Node::SetLocalScale), build),
                        duration);
    return h.SetEase(Ease::Linear);
}

TweenHandle TweenManager::DOColor(ColorTarget* target, Color end, float d) {
    if (!target) return {};
    // A ColorTarget need not be an Object. If the cast gives null, the accessors use the raw
    // pointer unguarded, so that target must outlive the tween.
    Object* obj = dynamic_cast<Object*>(target);
    Weak<Object> w(obj);
    const bool guarded = obj != nullptr;
    return To(
        obj, [target, w, guarded] { return !guarded || w ? target->GetTweenColor() : Color{}; },
        [target, w, guarded](Color c) {
            if (!guarded || w) target->SetTweenColor(c);
        },
        end, d);
}

TweenHandle TweenManager::DOFade(ColorTarget* target, float alpha, float d) {
    if (!target) return {};
    Object* obj = dynamic_cast<Object*>(target);
    Weak<Object> w(obj);
    const bool guarded = obj != nullptr;
    return To(
        obj, [target, w, guarded] { return !guarded || w ? target->GetTweenColor().a : 0.0f; },
        [target, w, guarded](float a) {
            // Only alpha is replaced in the colour read at this moment. DOColor writes alpha too,
            // so when both run on one target, the tween created later decides the frame's alpha.
            if (!guarded || w) target->SetTweenColor(target->GetTweenColor().WithAlpha(a));
        },
        alpha, d);
}

// --- group operations ---

template <class Fn>
int TweenManager::ForEachMatch(const Object* target, const std::string* id, Fn fn) {
    // A null target or id means no filter on it. The scope keeps the matched tweens in memory
    // until the last call has returned.
    Busy busy(*this);
    // Snapshot first: the calls below may create or kill tweens.
    std::vector<uint64_t> numbers;
    for (auto& t : _tweens) {
        if (!IsLive(*t)) continue;
        if (target && !(t->hasTarget && t->target.Get() == target)) continue;
        if (id && t->id != *id) continue;
        numbers.push_back(t->number);
    }
    int count = 0;
    // Looked up again by number, since a callback run for an earlier tween may have killed this
    // one; it is then neither passed to fn nor counted.
    for (uint64_t n : numbers)
        if (Tween* t = Find(n)) {
            fn(*t);
            ++count;
        }
    return count;
}

int TweenManager::Kill(const Object* target, bool complete) {
    // Without this check a null target would match every live tween, as ForEachMatch reads null as
    // no filter.
    if (!target) return 0;
    return ForEachMatch(target, nullptr, [&](Tween& t) { KillTween(t, complete, false); });
}

int TweenManager::KillById(const std::string& id, bool complete) {
    return ForEachMatch(nullptr, &id, [&](Tween& t) { KillTween(t, complete, false); });
}

int TweenManager::Pause(const Object* target) {
    if (!target) return 0;
    return ForEachMatch(target, nullptr, [](Tween& t) { t.playing = false; });
}

int TweenManager::Play(const Object* target) {
    if (!target) return 0;
    return ForEachMatch(target, nullptr, [](Tween& t) {
        // Completed tweens that were kept stay at rest, yet still count in the result.
        if (!t.complete) t.playing = true;
    });
}

int TweenManager::Restart(const Object* target) {
    if (!target) return 0;
    return ForEachMatch(target, nullptr, [&](Tween& t) { RestartTween(t, true, true); });
}

int TweenManager::PlayById(const Object* target, const std::string& id) {
    if (!target) return 0;
    return ForEachMatch(target, &id, [](Tween& t) {
        if (!t.complete) t.playing = true;
    });
}

int TweenManager::RestartById(const Object* target, const std::string& id) {
    if (!target) return 0;
    return ForEachMatch(target, &id, [&](Tween& t) { RestartTween(t, true, true); });
}

std::vector<TweenHandle> TweenManager::TweensOf(const Object* target) const {
    std::vector<TweenHandle> out;
    if (!target) return out;
    for (auto& t : _tweens)
        if (IsLive(*t) && t->hasTarget && t->target.Get() == target)
            out.emplace_back(const_cast<TweenManager*>(this), t->number);
    return out;
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(
        std::count_if(_tweens.begin(), _tweens.end(), [this](auto& t) { return IsLive(*t); }));
}

// --- the frame ---

void TweenManager::Update() {
    // Holds off the sweep for the whole loop, so indices do not shift when callbacks kill tweens.
    Busy busy(*this);
    const double dt = _world.GetTime().GetDeltaTime();
    const double realDt = _world.GetTime().GetUnscaledDeltaTime();
    const long frame = _world.GetTime().GetFrameCount();
    // Tweens added from here on (by callbacks) first move next frame.
    const size_t n = _tweens.size();
    for (size_t i = 0; i < n; ++i) {
        // The reference survives callbacks that add tweens: the list may reallocate, but each
        // Tween has its own allocation.
        Tween& t = *_tweens[i];
        if (!IsLive(t)) {
            t.killed = true;
            continue;
        }
        // Also skips a tween that an earlier one's callback restarted during this same loop.
        if (t.startFrame == frame) continue;
        Advance(t, t.independent ? realDt : dt);
    }
}

long TweenManager::StartFrame() const {
    // Between frames -1 is stored, so the next Update does not skip the tween.
    return _world.IsStepping() ? _world.GetTime().GetFrameCount() : -1;
}

bool TweenManager::IsLive(const Tween& t) const {
    return !t.killed && (!t.hasTarget || t.target.IsAlive());
}

Tween* TweenManager::Find(uint64_t tweenId) const {
    auto it = _byId.find(tweenId);
    if (it == _byId.end()) return nullptr;
    Tween* t = it->second;
    if (t->killed) return nullptr;
    if (!IsLive(*t)) {
        t->killed = true;  // its target died: dropped without callbacks
        return nullptr;
    }
    return t;
}

void TweenManager::Advance(Tween& t, double dt) {
    if (!t.playing || t.complete) return;
    double rem = dt;
    if (!t.delayDone) {
        t.delayElapsed += rem;
        if (t.delayElapsed + kEps < t.delay) return;
        // The part of the frame left after the delay goes into the first play: with a delay of 0.5
        // and frames of 0.2, the third frame reaches 0.6 and carries over 0.1.
        rem = t.delayElapsed - t.delay;
        if (rem < kEps) rem = 0;  // the sum of float frame times overshoots by rounding only
        t.delayDone = true;
    }
    // Capture runs once in a tween's life. A restart keeps started set, so the tween returns to
    // its first start value even if the object has moved since.
    if (!t.started) {
        t.started = true;
        t.driver->Capture(t.relative);
    }
    t.position += rem;
    // One long frame can finish several plays. With duration 0.5, three loops and 1.2 s to spend,
    // two plays are counted and the third stands at 0.2.
    while (t.position + kEps >= t.duration) {
        if (!t.Infinite() && t.playsDone + 1 >= t.loops) {
            Finish(t);
            return;
        }
        if (t.duration <= 0) {  // an endless zero-length tween rests at its start
            t.position = 0;
            break;
        }
        ++t.playsDone;
        t.position -= t.duration;
    }
    // The margin can end a play slightly early: 0.499995 of 0.5 passes the test and leaves
    // -0.000005 after the subtraction.
    if (t.position < 0) t.position = 0;
    ApplyAt(t);
    // The driver's setter is caller code and may have killed this tween.
    if (t.killed || !t.onUpdate) return;
    auto cb = t.onUpdate;  // a copy: the callback may replace or kill its own tween
    cb();
}

void TweenManager::ApplyAt(Tween& t) {
    // A zero duration cannot be divided by, so it counts as fully run.
    float p = t.duration > 0 ? Clamp01(static_cast<float>(t.position / t.duration)) : 1.0f;
    // Odd plays of a yoyo run backwards: 0.25 into the second play is eased as 0.75, so the way
    // back retraces the way out.
    if (t.loopType == LoopType::Yoyo && t.playsDone % 2 == 1) p = 1.0f - p;
    // Each finished play shifts the range by one full change. From 10 to 15, with two plays done
    // and eased at 0.5, the value is 10 + 5 * 2.5 = 22.5.
    const int offset = t.loopType == LoopType::Incremental ? t.playsDone : 0;
    t.driver->Apply(EvaluateEase(t.ease, p), offset);
}

void TweenManager::Finish(Tween& t) {
    // An even number of yoyo plays ends where it began: two plays go out and back, three finish at
    // the end value.
    const bool atStart = t.loopType == LoopType::Yoyo && t.loops % 2 == 0;
    t.driver->ApplyFinal(atStart, t.loops, t.loopType == LoopType::Incremental);
    // The finished state is set before the callbacks, so they see a completed tween and can
    // restart it without these lines undoing that.
    t.complete = true;
    t.playing = false;
    t.playsDone = t.loops;
    t.position = t.duration;
    if (t.onUpdate && !t.killed) {
        auto cb = t.onUpdate;
        cb();
    }
    if (t.onComplete && !t.killed) {
        auto cb = t.onComplete;
        cb();
    }
    // Read after both callbacks, so when a tween runs out by itself, OnComplete can still change
    // whether it is kept.
    if (!t.killed && t.autoKill) KillTween(t, false, false);
}

void TweenManager::CompleteTween(Tween& t) {
    if (t.Infinite() || t.complete || t.killed) return;
    // A tween completed before its delay has passed has no start value yet, and relative or
    // incremental ends are computed from it.
    if (!t.started) {
        t.started = true;
        t.delayDone = true;
        t.driver->Capture(t.relative);
    }
    Finish(t);
}

void TweenManager::KillTween(Tween& t, bool complete, bool silent) {
    if (t.killed) return;
    if (complete && !silent) {
        const bool autoKill = t.autoKill;
        t.autoKill = false;  // the kill below is the one that runs OnKill
        CompleteTween(t);
        t.autoKill = autoKill;
        // A callback run by the completion may already have killed the tween; OnKill must not run
        // a second time.
        if (t.killed) return;
    }
    // Set before the callback, so a kill from inside OnKill returns at the first check instead of
    // recursing.
    t.killed = true;
    if (!silent && t.onKill) {
        auto cb = t.onKill;
        cb();
    }
}

void TweenManager::RestartTween(Tween& t, bool includeDelay, bool play) {
    t.complete = false;
    t.playsDone = 0;
    t.position = 0;
    t.playing = play;
    t.delayDone = !includeDelay;
    t.delayElapsed = 0;
    t.startFrame = StartFrame();
    // A tween that has not started has no captured start value, and writing now would put a
    // default value on the target.
    if (t.started) ApplyAt(t);  // back to the start value at once
}

void TweenManager::Sweep() {
    if (_busy > 0) return;
    // Also drops tweens whose target died without being looked up since. Erasing keeps the order
    // of the rest, which Update relies on to advance tweens in creation order.
    std::erase_if(_tweens, [this](const std::unique_ptr<Tween>& t) {
        if (!IsLive(*t)) {
            // The lookup holds raw pointers, so its entry has to go together with the tween it
            // points to.
            _byId.erase(t->number);
            return true;
        }
        return false;
    });
}

}  // namespace engine
