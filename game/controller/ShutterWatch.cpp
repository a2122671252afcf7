#include "game/controller/ShutterWatch.h"

#include <algorithm>
#include <limits>

#include "engine/core/World.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/component/bar/Bar.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameLogic.h"
#include "game/rules/RoundRules.h"

namespace nGame::nController {

using nGameComponent::nScrew::Screw;

namespace {

bool OnBoard(const Screw& s) {
    return s.currentState == eScrewState::InBar && s.GetNode()->IsActiveInHierarchy();
}

// What is left on the board: its lowest screw and the lowest layer a screw sits on.
struct Remaining {
    float lowestY = std::numeric_limits<float>::infinity();
    int lowestLayer = std::numeric_limits<int>::max();
};

// Something that may still change what covers what, or start a move without a tap: a screw in flight
// (a rope partner follows within its partner's flight), a box change, the hammer, or a bar still
// moving that could cover a screw (one of a higher layer than some screw, not yet fallen below them).
bool BoardInMotion(GameLogic& logic, nGameComponent::nLevel::Level& level, const Remaining& left) {
    if (auto* queue = BoxesParent::gInstance(logic.GetWorld()); queue && queue->isBoxMoving) return true;
    if (logic.goHammer && logic.goHammer->IsActiveSelf()) return true;
    for (Screw* s : level.GetScrew()) {
        if (s->currentState == eScrewState::InBar) continue;
        auto* slot = s->GetNode()->GetParent()
                         ? s->GetNode()->GetParent()->GetComponent<nGameComponent::nHole::HoleSlot>()
                         : nullptr;
        if (slot && slot->IsAnimating) return true;
    }
    for (auto& w : level.bars) {
        nGameComponent::nBar::Bar* bar = w.Get();
        if (!bar || !bar->_rigidbody2D || !bar->_rigidbody2D->IsAwake()) continue;
        if (bar->GetBarLayer() <= left.lowestLayer) continue;  // it covers no screw, wherever it goes
        // A bar falling free below every screw left can only fall further away.
        const bool below = bar->_collider2D && bar->_collider2D->GetBounds().max.y < left.lowestY - 1;
        if (!below) return true;
    }
    return false;
}

}  // namespace

bool ShutterWatch::IsLockedByShutter() {
    GameLogic* logic = GameLogic::gInstance(GetWorld());
    auto* level = nGameComponent::nLevel::Level::gInstance(GetWorld());
    if (!logic || !level || logic->GetRoundState() != RoundState::Playing || logic->IsPause() ||
        logic->GetState() != State::Idle)
        return false;
    std::vector<Screw*> onBoard;
    std::vector<nRules::ScrewFacts> facts;
    Remaining left;
    for (Screw* s : level->GetScrew()) {
        if (!OnBoard(*s)) continue;
        onBoard.push_back(s);
        facts.push_back(s->OwnFacts());
        left.lowestY = std::min(left.lowestY, s->GetNode()->GetPosition().y);
        left.lowestLayer = std::min(left.lowestLayer, facts.back().layer);
    }
    // The covered answers are physics queries: asked only once a closed shutter is there to lock.
    if (!nRules::RoundRules::HasClosedShutter(facts) || BoardInMotion(*logic, *level, left)) return false;
    for (size_t i = 0; i < onBoard.size(); ++i) facts[i] = onBoard[i]->Facts();
    return nRules::RoundRules::IsLockedByShutter(facts, canBreakABar && canBreakABar());
}

void ShutterWatch::Update() {
    const double now = GetWorld().GetTime().GetTime();
    if (now + 1e-9 < _nextCheck) return;
    _nextCheck = now + kCheckSeconds;
    if (!IsLockedByShutter()) {
        _lockedSince = -1;
        return;
    }
    if (_lockedSince < 0) _lockedSince = now;
    if (now - _lockedSince + 1e-9 < kSettleSeconds) return;
    _lockedSince = -1;
    GetWorld().GetLog().Log("Shutter locks the level");
    if (auto* logic = GameLogic::gInstance(GetWorld())) logic->ReportLose(2);
}

}  // namespace nGame::nController
