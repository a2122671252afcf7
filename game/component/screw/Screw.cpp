/*
 * Moves a screw out of its bar into a box slot or the holding row, then checks whether the level
 * is lost. CheckPlug picks the target, and PlugToHole changes parent, state and bar anchor at
 * once, before any flight is seen. corouMove plays the flight, waiting on flags set by the
 * animator events hooked up in Awake. The end of its tween starts CoWaitShowLose, which looks at
 * the holding row and both boxes before reporting a loss. The blocking tests compare the layer
 * order of nearby bars with the screw's own.
 */
#include "game/component/screw/Screw.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/component/ColorSymbols.h"
#include "game/component/GameColorConfig.h"
#include "game/component/IBoxQueue.h"
#include "game/component/IHoldingRow.h"
#include "game/component/IRound.h"
#include "game/component/bar/Bar.h"
#include "game/component/bar/BarHole.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/layer/GameLayer.h"
#include "game/component/level/Level.h"
#include "game/component/screw/ScrewShapeConfig.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/config/Sounds.h"
#include "game/config/LayerMaskManager.h"

namespace nGame::nGameComponent::nScrew {

using nConfig::LayerMaskManager;

void Screw::Awake() {
    // Both Done events have to be raised by the animator, since corouMove waits on the flags they
    // set.
    if (_animator) {
        _animator->SetEventHandler("AnimEventOutDone", [this] { AnimEventOutDone(); });
        _animator->SetEventHandler("AnimEventInDone", [this] {
            AnimEventInDone();
            // Screwed home: a box slot rings brighter than the holding row.
            nConfig::PlayFeedback(GetWorld(), currentState == eScrewState::InBox ? nConfig::Sounds::SLOT_BOX
                                                                                 : nConfig::Sounds::SLOT_HOLD);
        });
        _animator->SetEventHandler("Unscrewing", [this] { nConfig::PlayFeedback(GetWorld(), nConfig::Sounds::UNSCREW); });
    }
}

nLayer::GameLayer* Screw::gameLayer() {
    // The first lookup is kept even when it finds nothing. IsBlocked runs before PlugToHole
    // changes the parent, so a screw that has left its bar still reports its board layer.
    if (!_gameLayerLooked) {
        _gameLayerLooked = true;
        _gameLayer = GetNode()->GetComponentInParent<nLayer::GameLayer>();
    }
    return _gameLayer.Get();
}

nLevel::Level* Screw::level() {
    if (!_levelLooked) {
        _levelLooked = true;
        _level = GetNode()->GetComponentInParent<nLevel::Level>();
    }
    return _level.Get();
}

void Screw::SetBar(nBar::Bar* bar) { _bar = bar; }
void Screw::AnchorToBarHole(nBar::BarHole* hole) { _barHole = hole; }

void Screw::Rename() { GetNode()->SetName("Screw " + std::to_string(ScrewId)); }

void Screw::UpdateFromData() {
    UpdateRenderer();
    Rename();
}

void Screw::UpdateRenderer() {
    const GameColorConfig* c = GameColorConfig::GetConfig(GetWorld(), static_cast<eColorType>(ScrewId));
    // Without a colour entry the old colours stay, but the shape sprite and symbol below are still
    // updated.
    if (c) {
        for (auto* r : renderers)
            if (r) r->color = c->colorScrew;
        if (renderPattern) renderPattern->color = c->colorScrewPattern;
    }
    if (renderPattern)
        if (const ScrewShapeConfig* shape = ScrewShapeConfig::GetConfig(screwShape))
            renderPattern->SetSprite(shape->sprite);
    nGameComponent::ColorSymbols::Of(GetWorld()).Mark(symbol, static_cast<eColorType>(ScrewId));
}

// --- blocking test ---------------------------------------------------------------------------------

int Screw::GetLayer() {
    auto* layer = gameLayer();
    return layer ? layer->layerOrder : 0;
}

bool Screw::IsBlocked() {
    const engine::Vec3 p = GetNode()->GetPosition();
    const auto hits = GetWorld().GetPhysics().OverlapCircleAll({p.x, p.y}, 0.3f, LayerMaskManager::ALLBAR_LAYER_MASK);
    const int mine = GetLayer();
    for (auto* col : hits) {
        auto* bar = col->GetNode()->GetComponent<nBar::Bar>();
        // Strictly higher layers block: for a screw on layer 2, a bar on 2 (its own included) or 1
        // is ignored and one on 3 blocks.
        if (bar && bar->gameLayer() && bar->gameLayer()->layerOrder > mine) return true;
    }
    return false;
}

std::vector<nBar::Bar*> Screw::GetAllContactBar() {
    const engine::Vec3 p = GetNode()->GetPosition();
    // The reach is 0.5 against 0.3 in IsBlocked, so a bar near the rim can be listed here without
    // blocking the move.
    const auto hits = GetWorld().GetPhysics().OverlapCircleAll({p.x, p.y}, 0.5f, LayerMaskManager::ALLBAR_LAYER_MASK);
    std::vector<nBar::Bar*> out;
    for (auto* col : hits) {
        auto* bar = col->GetNode()->GetComponent<nBar::Bar>();
        if (!bar || bar->GetNode() == GetNode()->GetParent()) continue;
        out.push_back(bar);
    }
    return out;
}

std::vector<nBar::Bar*> Screw::GetAllBlockBar() {
    std::vector<nBar::Bar*> out;
    const int mine = GetLayer();
    // Bars without a layer are dropped, which lets GetScrewLayerWithNewLogic read the layer order
    // unchecked.
    for (auto* bar : GetAllContactBar())
        if (bar->gameLayer() && bar->gameLayer()->layerOrder > mine) out.push_back(bar);
    return out;
}

int Screw::GetTotalBarBlock() { return static_cast<int>(GetAllBlockBar().size()); }

int Screw::GetScrewLayerWithNewLogic() {
    nLevel::Level* lv = level();
    if (!lv) return 0;
    const int top = lv->GetMaxLayer();
    const auto blocking = GetAllBlockBar();
    if (blocking.empty()) return 0;
    int lowest = std::numeric_limits<int>::max();
    for (auto* b : blocking) lowest = std::min(lowest, b->gameLayer()->layerOrder);
    // Counts from the top layer down to the lowest blocking one: top 5 with blocking bars on 3 and
    // 4 gives 3. The 0 returned above means nothing blocks or there is no level.
    return top - lowest + 1;
}

std::vector<nBar::Bar*> Screw::GetCoveringBars() {
    const engine::Vec3 p = GetNode()->GetPosition();
    // Keep this circle, mask and layer test the same as in IsBlocked, or ShowBlocked would flash
    // bars that do not hold the screw.
    const auto hits = GetWorld().GetPhysics().OverlapCircleAll({p.x, p.y}, 0.3f, LayerMaskManager::ALLBAR_LAYER_MASK);
    const int mine = GetLayer();
    std::vector<nBar::Bar*> out;
    for (auto* col : hits) {
        auto* bar = col->GetNode()->GetComponent<nBar::Bar>();
        if (bar && bar->gameLayer() && bar->gameLayer()->layerOrder > mine) out.push_back(bar);
    }
    return out;
}

void Screw::ShowBlocked() {
    nConfig::PlayFeedback(GetWorld(), nConfig::Sounds::BLOCKED);
    for (nBar::Bar* bar : GetCoveringBars()) bar->Flash();
}

void Screw::Shake() {
    // A shake in progress is left to finish, so repeated taps cannot stack tweens on the same
    // node.
    if (shaking) return;
    shaking = true;
    engine::Weak<Screw> self(this);
    GetWorld()
        .GetTweens()
        .DOShakePosition(GetNode(), 0.2f, 0.15f, 40, 90, false, true)
        .OnComplete([self] {
            if (Screw* s = self.Get()) s->shaking = false;
        });
}

// --- the move --------------------------------------------------------------------------------------

void Screw::CheckPlug() {
    // PlugToHole changes the state at once, so a second tap during the flight stops here. So does
    // the call a linked partner sends back, which ends the chain between the two.
    if (currentState != eScrewState::InBar || IsBlocked()) return;
    // A linked pair moves only when both are clear; if the partner is covered, both shake and
    // neither leaves its bar.
    if (Screw* partner = linkScrew.Get(); partner && partner->IsBlocked()) {
        Shake();
        partner->Shake();
        return;
    }
    // The holding row is tried only when no box takes the screw. If both refuse, the screw stays
    // in its bar and the partner is not called.
    if (!CheckPlugBox() && !CheckPlugHole()) return;
    StartCoroutine(DelayPlugLinkScrew());
    if (auto* lv = nLevel::Level::gInstance(GetWorld())) lv->UpdateScrews();
}

bool Screw::CheckPlugBox() {
    IBoxQueue* queue = IBoxQueue::Of(GetWorld());
    IRound* round = IRound::Of(GetWorld());
    nScrewBox::BoxScrew* current = queue ? queue->GetCurrentBox() : nullptr;
    nScrewBox::BoxScrew* next = queue ? queue->GetNextBox() : nullptr;
    // Drops the callback of an earlier attempt, so corouMove cannot run it for the wrong slot.
    holeSlotBoxDone = nullptr;
    nHole::HoleSlotBox* slot = nullptr;
    // The current box goes first. The next box is tried only when an extra box is in use, also
    // when the current one has the right colour but no matching slot. Past these branches slot is
    // never null.
    if (current && current->ScrewId == ScrewId && (slot = current->GetMatchSlot(this))) {
        PlugToHole(slot, eScrewState::InBox);
    } else if (round && round->IsExtraBoxUsed() && next && next->ScrewId == ScrewId &&
               (slot = next->GetFreeSlot())) {
        PlugToHole(slot, eScrewState::InBox);
        GetWorld().GetLog().Log("Extra Hole To Box");
    } else {
        return false;
    }
    // Setting this after PlugToHole is in time, because corouMove reads it only at its end, once
    // the screw is in. The slot is held weakly as it may be gone by then.
    if (slot->shape != eScrewShape::Phillips) {
        engine::Weak<nHole::HoleSlotBox> ws(slot);
        holeSlotBoxDone = [ws] {
            if (auto* s = ws.Get()) s->InactiveHoleSlot();
        };
    }
    return true;
}

bool Screw::CheckPlugHole() {
    IHoldingRow* row = IHoldingRow::Of(GetWorld());
    nHole::HoleSlot* slot = row ? row->GetFreeSlot() : nullptr;
    if (!slot) return false;
    PlugToHole(slot, eScrewState::InHole);
    return true;
}

void Screw::PlugToHole(nHole::HoleSlot* slot, eScrewState state) {
    // The world position is kept, so the screw stays where it was until corouMove brings its local
    // position to zero.
    GetNode()->SetParent(slot->GetNode(), true);
    GetNode()->SetLocalEulerAngles({0, 0, 0});
    nGameComponent::ColorSymbols::Of(GetWorld()).KeepUpright(symbol);
    // Set before PlugScrew, so whatever the slot runs already sees the new state; corouMove reads
    // it to choose the tilt.
    currentState = state;
    slot->PlugScrew(this);
    CheckUnAnchorBarHole();
}

void Screw::CheckUnAnchorBarHole() {
    if (nBar::BarHole* hole = _barHole.Get()) {
        hole->UnAnchor();
        // Clearing the reference makes sure the hole is released once only.
        _barHole = nullptr;
    }
}

engine::Task Screw::corouMove(std::function<void()> onDone) {
    // The screw may be destroyed during any wait, so the weak handle is tested after each one
    // before members are touched.
    engine::Weak<Screw> self(this);
    // Cleared before the animation is triggered, so an event left from an earlier flight cannot
    // end the wait below.
    _isOut = false;
    if (_animator) _animator->SetBool("IsIn", false);
    while (self && !_isOut) co_await engine::NextFrame{};
    co_await engine::WaitForSeconds{0.1};
    if (!self) co_return;
    // The flag outlives this frame if the flight is cut off, since the tween may still complete.
    auto moveDone = std::make_shared<bool>(false);
    auto& tweens = GetWorld().GetTweens();
    tweens.DOLocalMove(GetNode(), {0, 0, 0}, 0.2f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([moveDone, self] {
            *moveDone = true;
            // The loss check starts when the screw reaches the slot, without waiting for the
            // screwing-in animation.
            if (Screw* s = self.Get()) s->StartCoroutine(s->CoWaitShowLose());
        });
    if (currentState == eScrewState::InBox) tweens.DOLocalRotate(GetNode(), {35, 0, 0}, 0.2f);
    while (self && !*moveDone) co_await engine::NextFrame{};
    if (!self) co_return;
    if (_animator) _animator->SetBool("IsIn", true);
    _isIn = false;
    while (self && !_isIn) co_await engine::NextFrame{};
    if (!self) co_return;
    // The slot's callback runs before the caller's, so onDone finds the slot already dealt with.
    if (holeSlotBoxDone) holeSlotBoxDone();
    if (onDone) onDone();
}

engine::Task Screw::CoWaitShowLose() {
    co_await engine::WaitForSeconds{0.5};
    engine::Logger& log = GetWorld().GetLog();
    IHoldingRow* row = IHoldingRow::Of(GetWorld());
    nHole::HoleSlot* free = row ? row->GetFreeSlot() : nullptr;
    log.Log("freeHole " + (free ? free->Describe() : std::string()));
    // One free holding slot is enough to keep the level going, whatever the boxes hold.
    if (free) co_return;
    IBoxQueue* queue = IBoxQueue::Of(GetWorld());
    nScrewBox::BoxScrew* current = queue ? queue->GetCurrentBox() : nullptr;
    nScrewBox::BoxScrew* next = queue ? queue->GetNextBox() : nullptr;
    const bool currentFull = current && current->isFullBox;
    log.Log("__LOSE__");
    log.Log(std::string("__LOSE__ ") + (currentFull ? "True" : "False"));
    // A waiting screw saves the level only if it will really jump into the next box: its colour and a
    // free slot of its shape (here and during the change below). A colour match alone would leave the row
    // full with no flight left to check again.
    if (currentFull) {
        const bool canPlug = next && row && row->CanFillBox(*next);
        log.Log(std::string("__LOSE__ ") + (canPlug ? "True" : "False"));
        if (canPlug) co_return;
    }
    // While the boxes change, a waiting screw that fits either the next or the current box still
    // saves the level. This is also reached when the current box is full and the next cannot help.
    if (queue && queue->IsBoxMoving()) {
        const int nextId = next ? next->ScrewId : -1;
        const int currentId = current ? current->ScrewId : -1;
        log.Log(std::to_string(nextId) + " " + std::to_string(currentId));
        if (row && ((next && row->CanFillBox(*next)) || (current && row->CheckHoleCanPlug(currentId))))
            co_return;
    }
    // The loss is decided by now; this wait only delays the report, to about 1 s after the check
    // began.
    co_await engine::WaitForSeconds{0.5};
    log.Log("__SHOW__LOSE__");
    if (IRound* round = IRound::Of(GetWorld())) round->ReportLose(0);
}

void Screw::CheckLose() { StartCoroutine(CoWaitShowLose()); }

engine::Task Screw::DelayPlugLinkScrew() {
    if (!linkScrew) co_return;
    co_await engine::WaitForSeconds{0.2};
    // Looked up again because the partner may have gone during the wait. Its own CheckPlug repeats
    // the blocking tests and may still leave it in its bar.
    if (Screw* partner = linkScrew.Get()) partner->CheckPlug();
}

}  // namespace nGame::nGameComponent::nScrew
