/*
 * Turns the settings of a component into a tween on a target node. Awake settles the target, Start
 * may call CreateTween, and that has Build choose the value to animate before it applies delay,
 * loops, ease and callbacks to the handle. The handle is kept in _tween, which guards against
 * creating a second tween and lets OnDestroy end the running one. Closures that the tween keeps
 * hold weak references, because it can outlive the component or the colour it drives.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/World.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// A "from" tween jumps to the authored value now and runs back to where the node was.
template <class T, class Get, class Set, class Make>
TweenHandle FromOrTo(bool isFrom, bool isRelative, T end, Get get, Set set, Make make) {
    // With a node at 5 and an end of 2, a plain tween runs from 5 to 2, and a relative one from 5
    // to 7.
    if (!isFrom) return make(end).SetRelative(isRelative);
    // The present value must be read before the jump, since it becomes the end. From 5 with an end
    // value of 2, the node jumps to 2, or to 7 if relative, and runs back to 5.
    const T current = get();
    set(isRelative ? tweenmath::Add(current, end) : end);
    // No SetRelative here: the end is already an absolute value, and the offset went into the
    // jump.
    return make(current);
}
}  // namespace

void TweenAnimation::Awake() {
    if (!target) target = GetNode();
    // From now on an empty target means the node was destroyed, not that none was set.
    _targetBound = true;
}

void TweenAnimation::Start() {
    if (autoGenerate) CreateTween(false, autoPlay);
}

void TweenAnimation::OnDestroy() {
    // The target may be another node that lives on, so the tween would otherwise keep moving it.
    _tween.Kill();
}

Node* TweenAnimation::GetTargetNode() const {
    if (Node* n = target.Get()) return n;
    // Before Awake an unset target stands for the component's own node. After it, null is
    // returned, so a lost target does not make the animation move its own node instead.
    return _targetBound ? nullptr : GetNode();
}

void TweenAnimation::CreateTween(bool regenerateIfExists, bool andPlay) {
    if (!isActive || !HasWorld()) return;
    if (_tween.IsActive()) {
        // Without regenerateIfExists an active tween is left as it is, and andPlay has no effect
        // on it.
        if (!regenerateIfExists) return;
        // The old tween is killed before Build reads the node, so two tweens do not drive the same
        // value. With isFrom, whatever value the node has at this moment becomes the new end.
        _tween.Kill();
    }
    Node* node = GetTargetNode();
    if (!node) return;
    TweenHandle h = Build(GetWorld().GetTweens(), node);
    // Build gives an empty handle when the target has no colour to tween; there is nothing to
    // configure then.
    if (!h.IsActive()) return;
    // The component may be gone when the tween completes, so the callback looks it up again
    // instead of keeping this.
    Weak<TweenAnimation> self(this);
    h.SetId(id)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetEase(ease)
        .SetAutoKill(autoKill)
        .SetUpdate(isIndependentUpdate)
        .OnComplete([self] {
            if (TweenAnimation* a = self.Get(); a && a->hasOnComplete) a->onComplete.Invoke();
        });
    // A from tween has already made its jump in Build, so the node shows its starting value even
    // while paused.
    if (!andPlay) h.Pause();
    _tween = h;
}

TweenHandle TweenAnimation::Build(TweenManager& tweens, Node* node) {
    const float d = duration;
    switch (animationType) {
        case AnimationType::Move:
            // These getters and setters run inside FromOrTo just for the jump, so a raw node
            // pointer is enough. The last lambda may capture by reference because it is called
            // before FromOrTo returns.
            return FromOrTo(
                isFrom, isRelative, endValueV3, [node] { return node->GetPosition(); },
                [node](Vec3 v) { node->SetPosition(v); }, [&](Vec3 e) { return tweens.DOMove(node, e, d); });
        case AnimationType::LocalMove:
            return FromOrTo(
                isFrom, isRelative, endValueV3, [node] { return node->GetLocalPosition(); },
                [node](Vec3 v) { node->SetLocalPosition(v); },
                [&](Vec3 e) { return tweens.DOLocalMove(node, e, d); });
        case AnimationType::Rotate:
            return FromOrTo(
                isFrom, isRelative, endValueV3, [node] { return node->GetEulerAngles(); },
                [node](Vec3 v) { node->SetEulerAngles(v); },
                [&](Vec3 e) { return tweens.DORotate(node, e, d); });
        case AnimationType::LocalRotate:
            return FromOrTo(
                isFrom, isRelative, endValueV3, [node] { return node->GetLocalEulerAngles(); },
                [node](Vec3 v) { node->SetLocalEulerAngles(v); },
                [&](Vec3 e) { return tweens.DOLocalRotate(node, e, d); });
        case AnimationType::Scale:
            return FromOrTo(
                isFrom, isRelative, endValueV3, [node] { return node->GetLocalScale(); },
                [node](Vec3 v) { node->SetLocalScale(v); },
                [&](Vec3 e) { return tweens.DOScale(node, e, d); });
        case AnimationType::Color:
        case AnimationType::Fade: {
            auto* ct = node->GetComponent<ColorTarget>();
            if (!ct) {
                GetWorld().GetLog().Warning("TweenAnimation on '" + GetName() + "': no colour to tween on '" +
                                            node->GetName() + "'");
                return {};
            }
            // ColorTarget does not derive from Object, so the cast crosses to the component's
            // Object side, which a weak reference can watch. If that cast fails, reads give a
            // default Color and writes do nothing.
            Weak<Object> alive(dynamic_cast<Object*>(ct));
            // Unlike those of the moves, this pair is handed to the tween and is called on later
            // frames, so each call checks that the component still exists.
            auto get = [ct, alive] { return alive ? ct->GetTweenColor() : Color{}; };
            auto set = [ct, alive](Color c) {
                if (alive) ct->SetTweenColor(c);
            };
            if (animationType == AnimationType::Color)
                return FromOrTo(isFrom, isRelative, endValueColor, get, set,
                                [&](Color e) { return tweens.To(node, get, set, e, d); });
            auto getA = [get] { return get().a; };
            // Reads the colour afresh on each write and replaces its alpha, so a change of red,
            // green or blue during the fade is kept.
            auto setA = [get, set](float a) { set(get().WithAlpha(a)); };
            return FromOrTo(isFrom, isRelative, endValueFloat, getA, setA,
                            [&](float e) { return tweens.To(node, getA, setA, e, d); });
        }
        case AnimationType::Value: {
            // The animated number lives in this component and not in the node, so the component's
            // lifetime is what must be checked.
            Weak<TweenAnimation> self(this);
            auto get = [self] { return self ? self->value : 0.0f; };
            auto set = [self](float v) {
                if (TweenAnimation* a = self.Get()) a->value = v;
            };
            return FromOrTo(isFrom, isRelative, endValueFloat, get, set,
                            [&](float e) { return tweens.To(node, get, set, e, d); });
        }
    }
    return {};
}

void TweenAnimation::DORestartById(const std::string& tweenId) {
    // Addresses the manager by node and id, not through _tween; without a target or a world the
    // call does nothing.
    if (Node* n = GetTargetNode(); n && HasWorld()) GetWorld().GetTweens().RestartById(n, tweenId);
}

void TweenAnimation::DOPlayById(const std::string& tweenId) {
    if (Node* n = GetTargetNode(); n && HasWorld()) GetWorld().GetTweens().PlayById(n, tweenId);
}

void TweenAnimation::DOPause() {
    // This and the two calls below also go by node and do not touch _tween.
    if (Node* n = GetTargetNode(); n && HasWorld()) GetWorld().GetTweens().Pause(n);
}

void TweenAnimation::DORestart() {
    if (Node* n = GetTargetNode(); n && HasWorld()) GetWorld().GetTweens().Restart(n);
}

void TweenAnimation::DOPlay() {
    if (Node* n = GetTargetNode(); n && HasWorld()) GetWorld().GetTweens().Play(n);
}

void TweenAnimation::DOKill() {
    // Ends just the tween this component created, whatever else runs on the node.
    _tween.Kill();
}

}  // namespace engine
