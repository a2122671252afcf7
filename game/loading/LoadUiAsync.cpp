/*
 * Start runs one coroutine that loads the game scene, drives the bar by one of two loops, then
 * fades the screen and destroys its node. Both loops lead to the same wait on the load operation,
 * so the fade does not begin before the scene is in. Awake has to run first, since it creates the
 * firstTimeLoad that the coroutine reads.
 */
#include "game/loading/LoadUiAsync.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/config/GameScenes.h"
#include "game/controller/PersistentData.h"

namespace nGame::nLoading {

void LoadUiAsync::Awake() {
    firstTimeLoad = std::make_unique<lib::zanth::PersistentDataObject::PrefValue<bool>>(
        GetWorld().GetPrefs(), &GetWorld().GetLog(), nController::PersistentData::kFirstTimeLoadKey, true);
}

void LoadUiAsync::Start() {
    StartCoroutine(LoadSequence());
}

engine::Task LoadUiAsync::LoadSequence() {
    // Keeps the node, and the coroutine running on it, alive when the new scene replaces the old
    // one.
    GetWorld().DontDestroyOnLoad(GetNode());
    co_await engine::NextFrame{};
    std::shared_ptr<engine::AsyncOperation> op = GetWorld().GetScenes().LoadSceneAsync(nConfig::kGameScene);
    op->allowSceneActivation = true;
    if (followsLoad)
        co_await RealProgress(op);
    else
        co_await FakeProgress();
    while (!op->IsDone()) co_await engine::NextFrame{};
    if (firstTimeLoad->Value()) firstTimeLoad->Value(false);
    co_await engine::NextFrame{};
    // The fade ends later, when the node may already be gone, so the callback looks it up again.
    engine::Weak<engine::Node> self(GetNode());
    if (!canvasGroup) {
        GetWorld().Destroy(GetNode());
        co_return;
    }
    GetWorld().GetTweens().DOFade(canvasGroup, 0, kFadeSeconds).OnComplete([self] {
        if (engine::Node* n = self.Get()) n->GetWorld()->Destroy(n);
    });
}

engine::Task LoadUiAsync::FakeProgress() {
    float current = 0;
    do {
        // With factors averaging about 1.67 a step adds about 0.0167, so the bar fills in some 60
        // steps of 0.015 s, or 0.9 s.
        current = NextProgress(current, GetWorld().GetRandom().Range(kMinFactor, kMaxFactor));
        if (fill) fill->fillAmount = std::min(current, 1.0f);
        co_await engine::WaitForSecondsRealtime{kStepSeconds};
    } while (current < 1);
}

engine::Task LoadUiAsync::RealProgress(std::shared_ptr<engine::AsyncOperation> op) {
    float shown = 0;
    while (!op->IsDone()) {
        shown = std::max(shown, op->GetProgress());
        if (fill) fill->fillAmount = shown;
        co_await engine::NextFrame{};
    }
    if (fill) fill->fillAmount = 1;
}

}  // namespace nGame::nLoading
