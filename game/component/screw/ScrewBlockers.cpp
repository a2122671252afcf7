// The blockers a screw can carry: ice, a shutter and a bomb, and the rope to its partner.
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Resources.h"
#include "game/component/IRound.h"
#include "game/component/blocker/BombController.h"
#include "game/component/layer/GameLayer.h"
#include "game/component/level/Level.h"
#include "game/component/rope/Rope.h"
#include "game/component/screw/Screw.h"
#include "game/config/Sounds.h"
#include "game/rules/RoundRules.h"

namespace nGame::nGameComponent::nScrew {

// A body that is already set, such as one saved with the template, ends the call at once, so isIce
// and the crack count keep their values. If the prefab yields no body, the screw still counts as
// iced and RemoveIce works without an animation.
void Screw::InitIce() {
    if (goIce) return;
    isIce = true;
    engine::Node* body = GetWorld().GetResources().Instantiate("GameplayComponents/IceBody", GetNode());
    goIce = body;
    iceAnim = body ? body->GetComponent<engine::Animator>() : nullptr;
    iceCount = 0;
}

// One call is one crack. The count goes up before the name is built, so the first hit plays
// "IceCrack1" and the second "IceCrack2". When IceBreaks accepts the count only the flag drops;
// the body stays until DeleteIce, which leaves the last crack something to play on.
void Screw::RemoveIce() {
    ++iceCount;
    nConfig::PlayFeedback(GetWorld(), nConfig::Sounds::ICE_CRACK);
    if (iceAnim) iceAnim->Play("IceCrack" + std::to_string(iceCount));
    if (nRules::RoundRules::IceBreaks(iceCount)) isIce = false;
}

void Screw::DeleteIce() {
    isIce = false;
    if (engine::Node* body = goIce.Get()) GetWorld().DestroyImmediate(body);
    // iceAnim is a plain pointer into the body just destroyed, so it has to be cleared along with
    // the handle. The empty handle also lets InitIce build a new body.
    goIce = nullptr;
    iceAnim = nullptr;
}

void Screw::InitShutter() {
    if (!goShutter) {
        isShutter = true;
        engine::Node* body =
            GetWorld().GetResources().Instantiate("GameplayComponents/ShutterBody", GetNode());
        goShutter = body;
        shutterAnim = body ? body->GetComponent<engine::Animator>() : nullptr;
    }
    // Runs on repeat calls too, bringing the animator in line with isShutterOpening even when the
    // body already existed.
    if (shutterAnim) shutterAnim->SetBool("on", isShutterOpening);
}

// The animator gets the opposite of the flag before the flag flips, so both end up equal: from
// false, "on" becomes true and then isShutterOpening does. The log shows the value from before the
// change.
void Screw::ChangeShutterStatus() {
    GetWorld().GetLog().Log(std::string("isShutterOpening ") + (isShutterOpening ? "True" : "False"));
    if (shutterAnim) shutterAnim->SetBool("on", !isShutterOpening);
    isShutterOpening = !isShutterOpening;
}

void Screw::DeleteShutter() {
    isShutter = false;
    if (engine::Node* body = goShutter.Get()) GetWorld().DestroyImmediate(body);
    goShutter = nullptr;
    shutterAnim = nullptr;
}

void Screw::ShowBombCounter(int n) {
    engine::Node* body = bomb.Get();
    auto* ctrl = body ? body->GetComponent<nBlocker::BombController>() : nullptr;
    if (ctrl && ctrl->txtBombCounter) ctrl->txtBombCounter->text = std::to_string(n);
}

// The counter is only displayed here. BombFiring counts down bombCounter, which the caller has to
// set itself.
void Screw::InitBomb(int counter) {
    if (bomb) {
        ShowBombCounter(counter);
        return;
    }
    isBomb = true;
    engine::Node* body = GetWorld().GetResources().Instantiate("GameplayComponents/BombBody", GetNode());
    bomb = body;
    ShowBombCounter(counter);
    auto* ctrl = body ? body->GetComponent<nBlocker::BombController>() : nullptr;
    bombAnim = ctrl ? ctrl->bombAnim : nullptr;
    if (ctrl && !renderers.empty() && renderers[0])
        for (auto* r : ctrl->bombColor)
            if (r) r->color = renderers[0]->color;
}

// One step of the countdown. From 3 the label shows 2 and "Idle" plays; from 2 it shows 1 and
// "Active" plays, as long as BombGoesOff does not accept the new value.
void Screw::BombFiring() {
    --bombCounter;
    ShowBombCounter(bombCounter);
    if (!nRules::RoundRules::BombGoesOff(bombCounter)) {
        nConfig::PlayFeedback(GetWorld(), nConfig::Sounds::BOMB_TICK);
        if (bombAnim) bombAnim->Play(bombCounter == 1 ? "Active" : "Idle");
        return;
    }
    const nConfig::Feel blast = nConfig::Feel::Strong();
    nConfig::PlayFeedback(GetWorld(), nConfig::Sounds::BOMB_BLAST, &blast);
    if (bombAnim) bombAnim->Play("Exploded");
    if (GetNode()->GetChildCount() > 0) GetNode()->GetChild(0)->SetActive(false);
    // The round is paused and the screw is listed with the level before the delayed loss starts,
    // so both are in place during the two seconds CoShowPopupLose waits.
    if (IRound* round = IRound::Of(GetWorld())) round->Pause(true);
    if (auto* lv = level()) lv->screwBombExploded.emplace_back(this);
    StartCoroutine(CoShowPopupLose());
}

engine::Task Screw::CoShowPopupLose() {
    co_await engine::WaitForSeconds{2};
    // The round is looked up after the wait, so no pointer to it is held across the delay.
    if (IRound* round = IRound::Of(GetWorld())) round->ReportLose(1);
}

void Screw::DeleteBomb() {
    isBomb = false;
    if (engine::Node* body = bomb.Get()) GetWorld().DestroyImmediate(body);
    bomb = nullptr;
    bombAnim = nullptr;
}

void Screw::CreateRope() {
    auto* layer = gameLayer();
    engine::Node* node =
        GetWorld().GetResources().Instantiate("GameplayComponents/Rope", layer ? layer->GetNode() : nullptr);
    if (!node) return;
    // Both ends are set before the node is activated, so the rope has its screws when it starts to
    // run. Each call creates another rope, as there is no check for an existing one.
    if (auto* rope = node->GetComponent<nRope::Rope>()) rope->SetScrews(this, linkScrew.Get());
    node->SetActive(true);
}

}  // namespace nGame::nGameComponent::nScrew
