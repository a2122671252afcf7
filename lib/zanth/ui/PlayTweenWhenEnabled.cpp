/*
 * OnEnable fills _tweeners on its first call and later restarts the matching entries; while the
 * list stays empty, each enable searches the subtree again.
 */
#include "lib/zanth/ui/PlayTweenWhenEnabled.h"

#include "engine/tween/TweenAnimation.h"

namespace lib::zanth::UI::Tween {

void PlayTweenWhenEnabled::OnEnable() {
    if (_tweeners.empty()) {
        for (auto* t : GetNode()->GetComponentsInChildren<engine::TweenAnimation>(true)) {
            _tweeners.emplace_back(t);
            t->CreateTween(false, true);
        }
        return;
    }
    for (auto& w : _tweeners) {
        engine::TweenAnimation* t = w.Get();
        // Tweens destroyed since they were collected read as null and are skipped.
        if (!t || t->id != tweenId) continue;
        t->DORestart();
        t->DOPlay();
    }
}

}  // namespace lib::zanth::UI::Tween
