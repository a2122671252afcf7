#include "game/ui/HintHand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameLogic.h"
#include "game/controller/LevelManager.h"

namespace nGame::nUI {

using nGameComponent::nLevel::Level;

namespace {
// The fingertip rests just below and right of the screw's centre, the hand turned toward it.
constexpr engine::Vec2 kTipOffset{0.12f, -0.22f};
constexpr float kTurn = 24;  // degrees: the hand leans left, its finger up at the screw from below right
constexpr float kBob = 0.22f;
}  // namespace

HintHand::Screw* HintHand::GetTarget() const {
    return IsShowing() ? _target.Get() : nullptr;
}

bool HintHand::IsShowing() const {
    return !_done && hand && hand->IsEnabled() && _alpha > 0;
}

HintHand::Screw* HintHand::PickTarget() {
    Level* level = Level::gInstance(GetWorld());
    if (!level) return nullptr;
    auto* queue = nController::BoxesParent::gInstance(GetWorld());
    auto* box = queue ? queue->GetCurrentBox() : nullptr;
    Screw* fallback = nullptr;
    for (Screw* s : level->GetScrew()) {
        if (!s || s->currentState != eScrewState::InBar || s->isIce ||
            (s->isShutter && !s->isShutterOpening) || s->IsBlocked())
            continue;
        // Best: one the current box takes now, so the first tap shows how the game goes.
        if (box && box->ScrewId == s->ScrewId && box->GetMatchSlot(s)) return s;
        if (!fallback) fallback = s;
    }
    return fallback;
}

void HintHand::Finish() {
    _done = true;
    if (hand) hand->SetEnabled(false);
    GetWorld().Destroy(GetNode());
}

void HintHand::Update() {
    if (_done || !hand) return;
    Level* level = Level::gInstance(GetWorld());
    auto* manager = nController::LevelManager::Instance(GetWorld());
    if (!level || !manager || level->screws.empty()) return;
    if (!_decided) {
        _decided = true;
        if (manager->shownLevel != 1) {
            Finish();
            return;
        }
    }
    // The first move ends the lesson.
    for (const auto& w : level->screws)
        if (const Screw* s = w.Get(); s && s->currentState != eScrewState::InBar) {
            Finish();
            return;
        }
    auto* logic = nController::GameLogic::gInstance(GetWorld());
    const bool live =
        logic && !logic->IsPause() && logic->GetRoundState() == nController::RoundState::Playing;
    const float dt = static_cast<float>(GetWorld().GetTime().GetDeltaTime());
    if (live) _playing += dt;
    // Nothing moves before the first move, so the screw chosen once stays free until then.
    Screw* target = _target.Get();
    if (live && _playing >= kDelay && !target) {
        target = PickTarget();
        _target = target;
    }
    const bool show = live && _playing >= kDelay && target;
    _alpha = std::clamp(_alpha + (show ? dt : -dt) / 0.25f, 0.0f, 1.0f);
    hand->SetEnabled(_alpha > 0);
    if (!target || _alpha <= 0) return;
    hand->color.a = _alpha;
    const engine::Vec3 p = target->GetNode()->GetPosition();
    const float t = static_cast<float>(GetWorld().GetTime().GetTime());
    const float bob = kBob * (0.5f + 0.5f * std::sin(t * 6.5f));
    const float turn = kTurn * 3.14159265f / 180.0f;
    // Bobbing along the finger: toward the screw and back.
    const engine::Vec2 along{std::sin(turn), -std::cos(turn)};
    GetNode()->SetPosition({p.x + kTipOffset.x + along.x * bob, p.y + kTipOffset.y + along.y * bob, 0});
    GetNode()->SetLocalEulerAngles({0, 0, kTurn});
}

HintHand* HintHand::Build(engine::World& world, int sortingOrder) {
    engine::Node* n = world.CreateNode("HintHand");
    auto* r = n->AddComponent<engine::SpriteRenderer>();
    r->sprite = world.GetSprites().Get("ui/hint_hand");
    r->sortingOrder = sortingOrder;
    r->SetEnabled(false);
    n->SetLocalScale({1.0f, 1.0f, 1});
    auto* hint = n->AddComponent<HintHand>();
    hint->hand = r;
    return hint;
}

}  // namespace nGame::nUI
