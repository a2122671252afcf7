/*
 * Turns a press into an action on one screw or bar and keeps the state of the round. A press is
 * converted to a world point, the click state picks the screw or bar layers, and ChooseAt settles
 * on one clickable there. Round changes go through ChangeRound, which stores the new state before
 * telling the listeners. Pausing combines one shared flag with a list of separate holds, and
 * either kind stops taps.
 */
#include "game/controller/GameLogic.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/component/GameColorConfig.h"
#include "game/component/IClickable.h"
#include "game/component/bar/Bar.h"
#include "game/component/screw/Screw.h"
#include "game/config/GameConst.h"
#include "game/config/LayerMaskManager.h"
#include "game/config/Sounds.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/HoleSlotParent.h"
#include "game/controller/PersistentData.h"
#include "game/rules/TapRules.h"
#include "lib/zanth/extension/IntExtension.h"

namespace nGame::nController {

using nConfig::GameConst;
using nConfig::LayerMaskManager;

void GameLogic::Init() {
    lib::zanth::Port<nGameComponent::IRound>::Provide(GetWorld(), *this, *this);
}

void GameLogic::Start() {
    _camera = engine::Camera::GetMain(GetWorld());
    _holeSlotParent = HoleSlotParent::gInstance(GetWorld());
    _boxesParent = BoxesParent::gInstance(GetWorld());
}

void GameLogic::Update() {
    if (GetWorld().GetInput().GetMouseButtonDown(0) && !IsPause() && _round == RoundState::Playing)
        OnClickHandle();
}

// The change is recorded before _round is overwritten, so listeners get the old and new state in
// it while GetRoundState already answers with the new one.
void GameLogic::ChangeRound(RoundState to) {
    const RoundChange change{_round, to, _loseID};
    _round = to;
    onRoundChanged.Invoke(change);
}

void GameLogic::ReportWin() {
    // A win during a loss is only remembered here; Continue turns it into a Won step.
    if (_round == RoundState::Lost) _winWaiting = true;
    if (_round != RoundState::Playing) return;
    ChangeRound(RoundState::Won);
}

bool GameLogic::IsPause() const {
    if (_isPause) return true;
    // A hold whose holder has been destroyed is an empty weak reference and no longer counts.
    for (const auto& h : _pauseHolds)
        if (h) return true;
    return false;
}

// Each call with hold = true adds an entry and each release removes one, so a holder that held
// twice must release twice. A release without a hold changes nothing. Entries of destroyed holders
// are swept out first.
void GameLogic::HoldPause(engine::Component* holder, bool hold) {
    std::erase_if(_pauseHolds, [](const engine::Weak<engine::Component>& h) { return !h; });
    if (hold) {
        _pauseHolds.emplace_back(holder);
        return;
    }
    const auto it =
        std::find_if(_pauseHolds.begin(), _pauseHolds.end(),
                     [holder](const engine::Weak<engine::Component>& h) { return h.Get() == holder; });
    if (it != _pauseHolds.end()) _pauseHolds.erase(it);
}

void GameLogic::ReportLose(int loseID) {
    if (_round != RoundState::Playing) return;
    // Set before the change, because ChangeRound copies the cause into what the listeners receive.
    _loseID = loseID;
    ChangeRound(RoundState::Lost);
}

void GameLogic::Continue() {
    if (_round != RoundState::Lost) return;
    // Clears only the shared flag; holds taken through HoldPause stay on until their holders let
    // go.
    _isPause = false;
    ChangeRound(RoundState::Playing);
    // Reset after the step, so listeners of Lost -> Playing still see which loss has ended, while
    // a waiting win that follows carries -1.
    _loseID = -1;
    if (_winWaiting) {
        _winWaiting = false;
        ChangeRound(RoundState::Won);
    }
}

void GameLogic::OnClickHandle() {
    engine::Camera* cam = _camera.Get();
    if (!cam) return;
    const engine::Input& input = GetWorld().GetInput();
    // A world point supplied by the input is used as it is; otherwise the screen position is
    // converted through the camera.
    if (const auto aimed = input.GetPressWorldPoint()) {
        lastMousePosition = *aimed;
    } else {
        const engine::Vec2 screen = input.GetMousePosition();
        const engine::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        lastMousePosition = {w.x, w.y};
    }
    switch (_state) {
        case State::Idle:
            CheckClickScrew();
            break;
        case State::Hammer:
            CheckClickBar();
            break;
        default:
            throw std::out_of_range("unknown click state " + std::to_string(static_cast<int>(_state)));
    }
}

IClickable* GameLogic::CheckClick(uint32_t layerMask) {
    return ChooseAt(lastMousePosition, layerMask);
}

// Picks in two passes: the first finds the highest game layer in the circle, the second the
// nearest object on that layer. With layers 3, 5, 5 at distances 0.1, 0.4, 0.2 the third wins,
// although the first is closer. Null if no hit is clickable.
IClickable* GameLogic::ChooseAt(engine::Vec2 point, uint32_t layerMask) {
    const auto hits =
        GetWorld().GetPhysics().CircleCastAll(point, GameConst::CLICK_RADIUS, {0, 0}, 1, layerMask);
    if (hits.empty()) return nullptr;
    // Starting at 0 means a clickable with a negative game layer can't be chosen.
    int top = 0;
    for (const auto& h : hits)
        if (auto* c = h.collider->GetNode()->GetComponent<IClickable>())
            top = std::max(top, c->GetGameLayer());
    IClickable* chosen = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& h : hits) {
        auto* c = h.collider->GetNode()->GetComponent<IClickable>();
        if (!c || c->GetGameLayer() != top) continue;
        // Measured to the object's position, not to the edge of its collider. On equal distances
        // the earlier hit stays.
        const float d = engine::Vec2::Distance(c->GetSceneObject()->GetPosition().XY(), point);
        if (d < best) {
            best = d;
            chosen = c;
        }
    }
    return chosen;
}

void GameLogic::CheckClickScrew() {
    IClickable* c = CheckClick(LayerMaskManager::SCREW_LAYER_MASK);
    auto* screw = c ? c->GetSceneObject()->GetComponent<nGameComponent::nScrew::Screw>() : nullptr;
    if (!screw) return;
    nRules::ScrewFacts facts = screw->OwnFacts();
    // Asked before the cover test, so IsBlocked is run only for a screw that can take a tap and is
    // still on the board.
    if (!nRules::TapRules::TakesTap(facts.blockers)) return;
    facts.covered = facts.onBoard && screw->IsBlocked();
    switch (nRules::TapRules::TapAnswer(facts)) {
        case nRules::TapRules::Tap::Ignored:
            return;
        case nRules::TapRules::Tap::ShowCovered:
            screw->ShowBlocked();
            return;
        case nRules::TapRules::Tap::Plug:
            screw->CheckPlug();
            return;
    }
}

void GameLogic::CheckClickBar() {
    IClickable* c = CheckClick(LayerMaskManager::ALLBAR_LAYER_MASK);
    auto* bar = c ? c->GetSceneObject()->GetComponent<nGameComponent::nBar::Bar>() : nullptr;
    // A press that misses every bar leaves hammer mode on and uses up no hammer.
    if (!bar) return;
    StartCoroutine(CoUseHammer(bar));
    if (const auto* cfg = nGameComponent::GameColorConfig::GetConfig(GetWorld(), bar->barColor))
        for (auto* fx : fxHammerBreak)
            if (fx) fx->startColor = cfg->colorPanel;
    onHammerStruck.Invoke();
    nConfig::PlayFeedback(GetWorld(), nConfig::Sounds::BOOSTER);
    auto& hammers = PersistentData::CountBoosterHammer(GetWorld());
    // The hammer is paid for when the bar is chosen, not when the blow lands 0.8 seconds later.
    hammers.Value(lib::zanth::Extension::IntExtension::AddSaturated(hammers.Value(), -1));
    _state = State::Idle;
}

// Goes straight to CheckPlug, without the pause, round, blocker and cover checks that a tap passes
// here first.
void GameLogic::TryMoveScrew(nGameComponent::nScrew::Screw* screw) {
    if (screw) screw->CheckPlug();
}

engine::Task GameLogic::CoUseHammer(nGameComponent::nBar::Bar* bar) {
    // The bar may be destroyed during the wait; the strike then breaks nothing but still ends with
    // onHammerDone after 1.3 seconds.
    engine::Weak<nGameComponent::nBar::Bar> target(bar);
    if (goHammer) {
        goHammer->SetActive(true);
        goHammer->SetPosition({lastMousePosition.x, lastMousePosition.y, 0});
    }
    // Copied before the wait, because another press would overwrite lastMousePosition.
    const engine::Vec2 at = lastMousePosition;
    co_await engine::WaitForSeconds{0.8};
    if (auto* b = target.Get()) b->Break(at);
    co_await engine::WaitForSeconds{0.5};
    if (goHammer) goHammer->SetActive(false);
    onHammerDone.Invoke();
}

}  // namespace nGame::nController
