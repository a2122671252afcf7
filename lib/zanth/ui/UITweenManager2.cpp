/*
 * Collects tweens by id and plays them as one group that reports a single completion. InitTween
 * must run first, as Play works on the list it builds and on the listener it hooks to the longest
 * tween. That listener leads to OnPlayComplete, which calls whatever the latest Play stored.
 */
#include "lib/zanth/ui/UITweenManager2.h"

#include <limits>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenManager.h"

namespace lib::zanth::UI::Tween {

UITweenManager2::~UITweenManager2() {
    if (auto* longest = longestTween.Get()) longest->onComplete.Clear();
}

void UITweenManager2::InitTween(engine::Node* parentNode, const std::string& id) {
    // The earlier selection must lose its listener first, or its tween would still report to this
    // group.
    if (auto* previous = longestTween.Get()) previous->onComplete.Clear();
    parent = parentNode;
    tweenId = id;
    tweens.clear();
    longestTween = nullptr;
    float best = std::numeric_limits<float>::lowest();
    if (!parentNode) return;
    for (auto* t : parentNode->GetComponentsInChildren<engine::TweenAnimation>(true)) {
        if (!t->isActive || t->duration <= 0 || t->id != tweenId) continue;
        t->autoGenerate = false;
        t->autoPlay = false;
        // The end time computed below counts one run of duration, which holds only without
        // repeats.
        t->loops = 1;
        t->isIndependentUpdate = true;
        t->autoKill = false;
        // The delay counts too: 0.5 + 1.0 ends after 0 + 1.2.
        if (t->delay + t->duration > best) {
            best = t->delay + t->duration;
            longestTween = t;
        }
        tweens.emplace_back(t);
    }
    if (auto* longest = longestTween.Get()) {
        longest->hasOnComplete = true;
        longest->onComplete = engine::Event<>();
        longest->onComplete.Clear();
        // The destructor unhooks this listener, so `this` never dangles.
        longest->onComplete.Subscribe([this] { OnPlayComplete(); });
    }
}

void UITweenManager2::Play(std::function<void()> onDone) {
    if (tweens.empty()) {
        if (onDone) onDone();
        return;
    }
    // Replaces the callback of a play still under way, so that earlier one is not called.
    onPlayComplete = std::move(onDone);
    StopAllTween();
    for (auto& w : tweens) {
        engine::TweenAnimation* t = w.Get();
        if (!t) continue;
        t->CreateTween(false, false);
        t->DORestartById(tweenId);
        t->DOPlayById(tweenId);
    }
}

void UITweenManager2::StopAllTween() {
    for (auto& w : tweens)
        if (engine::TweenAnimation* t = w.Get()) t->DOPause();
}

void UITweenManager2::OnPlayComplete() {
    if (onPlayComplete) onPlayComplete();
}

}  // namespace lib::zanth::UI::Tween
