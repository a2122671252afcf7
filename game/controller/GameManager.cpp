/*
 * Keeps one manager alive across scene loads and serves the other screens from it. The first
 * instance to wake claims the world's slot and later ones destroy themselves. Toasts and delayed
 * calls run on the surviving node.
 */
#include "game/controller/GameManager.h"

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/controller/PersistentData.h"
#include "game/controller/PlayerSettings.h"
#include "lib/zanth/extension/IntExtension.h"

namespace nGame::nController {

// An explicit runLevel above 0 wins; otherwise the saved value counts from 0, so a saved 4 is
// played as level 5.
int GameManager::PlayedLevel(engine::World& world) {
    const auto* gm = Instance(world);
    if (gm && gm->runLevel > 0) return gm->runLevel;
    return lib::zanth::Extension::IntExtension::AddSaturated(PersistentData::PlayingLevel(world).Value(), 1);
}

void GameManager::Awake() {
    engine::Weak<GameManager>& slot = lib::zanth::InstanceSlot<GameManager>::Of(GetWorld());
    if (!slot) {
        slot = this;
        GetWorld().DontDestroyOnLoad(GetNode());
    } else if (slot.Get() != this) {
        // A duplicate doesn't return here: the setup below runs for it as well, so those calls
        // must bear being repeated.
        GetWorld().Destroy(GetNode());
    }
    GetWorld().GetTime().SetTargetFrameRate(60);
    PersistentData::Init(GetWorld());
    PlayerSettings::Bind(GetWorld());
}

void GameManager::Start() {
    if (Instance(GetWorld()) == this) GetWorld().DontDestroyOnLoad(GetNode());
}

void GameManager::ShowText(const std::string& st) {
    if (!tempText) {
        GetWorld().GetLog().Log("toast: " + st);
        return;
    }
    auto* label = tempText->GetComponent<engine::Text>();
    auto& tweens = GetWorld().GetTweens();
    // Ends the previous toast's scaling and fade, which would otherwise go on and hide the new
    // message early. The resets below then undo whatever state it was stopped in.
    tweens.Kill(tempText);
    if (label) tweens.Kill(label);
    tempText->SetLocalEulerAngles({0, 0, 0});
    tempText->SetLocalScale({1, 1, 1});
    if (label) {
        label->color = engine::Color::White();
        label->outlineColor = engine::Color::Black();
        label->text = engine::Tr(GetWorld(), st);  // the toast's callers pass the English text
    }
    engine::Node* node = tempText;
    engine::Weak<engine::Node> weak(node);
    tweens.DOScale(node, {1.1f, 1.1f, 1}, 0.05f).SetEase(engine::Ease::InCubic).OnComplete([weak] {
        if (engine::Node* n = weak.Get()) n->GetWorld()->GetTweens().DOScale(n, {1, 1, 1}, 0.2f);
    });
    // The text stays solid for 1.5 seconds and is gone after 2.
    if (label) tweens.DOColor(label, engine::Color(1, 1, 1, 0), 0.5f).SetDelay(1.5f);
}

// The call belongs to this manager, not to the caller, so an action must check for itself that the
// objects it uses still exist.
void GameManager::DelayDoFunction(float delay, std::function<void()> action) {
    StartCoroutine(CoWaitDoFunction(delay, std::move(action)));
}

engine::Task GameManager::CoWaitDoFunction(float delay, std::function<void()> action) {
    co_await engine::WaitForSeconds{delay};
    if (action) action();
}

}  // namespace nGame::nController
