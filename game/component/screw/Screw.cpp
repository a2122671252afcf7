/*
 * Runs one screw from the tap to its landing, and supplies the covering tests and facts the rules
 * decide from. CheckPlug gathers the facts, asks TapRules, then tries a box slot and after it the
 * holding row; PlugToHole hands the screw over to the chosen slot and frees the bar hole.
 * corouMove plays the flight in step with the animator through _isOut and _isIn, and its landing
 * starts the out-of-space check, which may report a loss to the round. currentState ties these
 * together: it must be set before the slot takes the screw, since facts, sound and tilt all read
 * it.
 */
#include "game/component/screw/Screw.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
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
#include "game/config/LayerMaskManager.h"
#include "game/config/Sounds.h"
#include "game/rules/RoundRules.h"
#include "game/rules/TapRules.h"

namespace nGame::nGameComponent::nScrew {

using nConfig::LayerMaskManager;
using nRules::RoundRules;
using nRules::TapRules;

namespace {

// The boxes as the rules see them, with the extra box's state.
nRules::QueueFacts QueueFactsOf(engine::World& world, nScrewBox::BoxScrew* current,
                                nScrewBox::BoxScrew* next) {
    // Missing parts leave their defaults: with no queue the box counts as not moving, with no
    // round the extra box counts as unused.
    nRules::QueueFacts q;
    if (current) q.current = current->Facts();
    if (next) q.next = next->Facts();
    const IBoxQueue* queue = IBoxQueue::Of(world);
    q.isBoxMoving = queue && queue->IsBoxMoving();
    const IRound* round = IRound::Of(world);
    q.isExtraBoxUsed = round && round->IsExtraBoxUsed();
    return q;
}

}  // namespace

// The landing sound is picked from currentState when the event fires, not when the handler is set,
// so one handler serves both box and row.
void Screw::Awake() {
    if (_animator) {
        _animator->SetEventHandler("AnimEventOutDone", [this] { AnimEventOutDone(); });
        _animator->SetEventHandler("AnimEventInDone", [this] {
            AnimEventInDone();
            // Screwed home: a box slot rings brighter than the holding row.
            nConfig::PlayFeedback(GetWorld(), currentState == eScrewState::InBox
                                                  ? nConfig::Sounds::SLOT_BOX
                                                  : nConfig::Sounds::SLOT_HOLD);
        });
        _animator->SetEventHandler("Unscrewing",
                                   [this] { nConfig::PlayFeedback(GetWorld(), nConfig::Sounds::UNSCREW); });
    }
}

// Looked up once, and a null result is kept too. The first call must come while the screw still
// hangs under its layer: PlugToHole changes the parent, and the layer found before that goes on
// being the answer.
nLayer::GameLayer* Screw::gameLayer() {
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

void Screw::SetBar(nBar::Bar* bar) {
    _bar = bar;
}
// Only remembers the hole; CheckUnAnchorBarHole releases it when the screw leaves.
void Screw::AnchorToBarHole(nBar::BarHole* hole) {
    _barHole = hole;
}

void Screw::Rename() {
    GetNode()->SetName("Screw " + std::to_string(ScrewId));
}

// The collider's radius is divided by the scale so the tap area keeps its size while the screw is
// drawn smaller or larger: at scale 0.5 the radius becomes 2 * kTapRadius, which the node halves
// again. The scale must not be zero.
void Screw::SetDrawScale(float scale) {
    GetNode()->SetLocalScale({scale, scale, 1});
    if (auto* col = GetComponent<engine::CircleCollider2D>()) col->SetRadius(kTapRadius / scale);
}

float Screw::DrawScale() const {
    return GetNode()->GetLocalScale().x;
}

// Call again after changing ScrewId or screwShape, or the look and the node's name stay behind.
void Screw::UpdateFromData() {
    UpdateRenderer();
    Rename();
}

// ScrewId doubles as the colour key, while the pattern's sprite comes from screwShape. Without a
// config the old colours or sprite stay.
void Screw::UpdateRenderer() {
    const GameColorConfig* c = GameColorConfig::GetConfig(GetWorld(), static_cast<eColorType>(ScrewId));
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

// --- the rules' view ------------------------------------------------------------------------------

nRules::ScrewFacts Screw::OwnFacts() {
    nRules::ScrewFacts f;
    f.colour = ScrewId;
    f.shape = screwShape;
    f.layer = GetLayer();
    f.onBoard = currentState == eScrewState::InBar;
    // Filled by position, so this order must match the fields of the blockers struct.
    f.blockers = {isIce, iceCount, isShutter, isShutterOpening, isBomb, bombCounter};
    return f;
}

// Runs a physics query for this screw and another for a linked partner, whatever state they are
// in; CheckPlug fills the same fields more sparingly.
nRules::ScrewFacts Screw::Facts() {
    nRules::ScrewFacts f = OwnFacts();
    f.covered = IsBlocked();
    if (Screw* partner = linkScrew.Get()) f.partnerCovered = partner->IsBlocked();
    return f;
}

// --- blocking test ---------------------------------------------------------------------------------

int Screw::GetLayer() {
    auto* layer = gameLayer();
    return layer ? layer->layerOrder : 0;
}

// Only a strictly higher layerOrder covers: a screw on layer 2 is free under a bar of layer 2 and
// blocked by one of layer 3. A screw without a layer counts as layer 0. The Bar must sit on the
// collider's own node to be seen.
bool Screw::IsBlocked() {
    const engine::Vec3 p = GetNode()->GetPosition();
    const auto hits =
        GetWorld().GetPhysics().OverlapCircleAll({p.x, p.y}, 0.3f, LayerMaskManager::ALLBAR_LAYER_MASK);
    const int mine = GetLayer();
    for (auto* col : hits) {
        auto* bar = col->GetNode()->GetComponent<nBar::Bar>();
        if (bar && bar->gameLayer() && bar->gameLayer()->layerOrder > mine) return true;
    }
    return false;
}

// Searches a radius of 0.5, wider than the 0.3 of IsBlocked, so a bar near the screw can be listed
// here without blocking a tap. The bar the screw is parented to is left out.
std::vector<nBar::Bar*> Screw::GetAllContactBar() {
    const engine::Vec3 p = GetNode()->GetPosition();
    const auto hits =
        GetWorld().GetPhysics().OverlapCircleAll({p.x, p.y}, 0.5f, LayerMaskManager::ALLBAR_LAYER_MASK);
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
    for (auto* bar : GetAllContactBar())
        if (bar->gameLayer() && bar->gameLayer()->layerOrder > mine) out.push_back(bar);
    return out;
}

int Screw::GetTotalBarBlock() {
    return static_cast<int>(GetAllBlockBar().size());
}

// Depth of the lowest blocking bar counted from the top layer, starting at 1: with top layer 5 and
// blocking bars on layers 3 and 4 the result is 5 - 3 + 1 = 3. Zero means nothing blocks, or there
// is no level.
int Screw::GetScrewLayerWithNewLogic() {
    nLevel::Level* lv = level();
    if (!lv) return 0;
    const int top = lv->GetMaxLayer();
    const auto blocking = GetAllBlockBar();
    if (blocking.empty()) return 0;
    int lowest = std::numeric_limits<int>::max();
    // gameLayer() needs no null check here, as GetAllBlockBar drops bars without a layer.
    for (auto* b : blocking) lowest = std::min(lowest, b->gameLayer()->layerOrder);
    return top - lowest + 1;
}

// Must keep the radius and layer test of IsBlocked, so that the bars ShowBlocked flashes are the
// ones that stopped the tap.
std::vector<nBar::Bar*> Screw::GetCoveringBars() {
    const engine::Vec3 p = GetNode()->GetPosition();
    const auto hits =
        GetWorld().GetPhysics().OverlapCircleAll({p.x, p.y}, 0.3f, LayerMaskManager::ALLBAR_LAYER_MASK);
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
    // Keeps two shakes from moving the node at once; the flag clears when the tween completes,
    // through a weak handle as the screw may be gone by then.
    if (shaking) return;
    shaking = true;
    engine::Weak<Screw> self(this);
    GetWorld().GetTweens().DOShakePosition(GetNode(), 0.2f, 0.15f, 40, 90, false, true).OnComplete([self] {
        if (Screw* s = self.Get()) s->shaking = false;
    });
}

// --- the move --------------------------------------------------------------------------------------

void Screw::CheckPlug() {
    nRules::ScrewFacts f = OwnFacts();
    // The partner is asked only of a screw that could go, as the physics queries cost.
    f.covered = f.onBoard && IsBlocked();
    Screw* partner = linkScrew.Get();
    if (partner && f.onBoard && !f.covered) f.partnerCovered = partner->IsBlocked();
    switch (TapRules::PlugAnswer(f)) {
        case TapRules::Plug::Stays:
            return;
        case TapRules::Plug::PartnerHeld:
            Shake();
            // Needs no null check as long as PartnerHeld is answered only for a set
            // partnerCovered, which is set above only when a partner exists.
            partner->Shake();
            return;
        case TapRules::Plug::Goes:
            break;
    }
    // A box is tried first and the row only if no box takes the screw. If both fail the screw
    // stays put, and its partner is not asked to move.
    if (!CheckPlugBox() && !CheckPlugHole()) return;
    StartCoroutine(DelayPlugLinkScrew());
    if (auto* lv = nLevel::Level::gInstance(GetWorld())) lv->UpdateScrews();
}

bool Screw::CheckPlugBox() {
    IBoxQueue* queue = IBoxQueue::Of(GetWorld());
    nScrewBox::BoxScrew* current = queue ? queue->GetCurrentBox() : nullptr;
    nScrewBox::BoxScrew* next = queue ? queue->GetNextBox() : nullptr;
    // Cleared on each try, so a screw going to the row does not run a callback left from an
    // earlier one.
    holeSlotBoxDone = nullptr;
    const TapRules::Place place =
        TapRules::BoxPlaceFor(ScrewId, screwShape, QueueFactsOf(GetWorld(), current, next));
    if (!place.InBox()) return false;
    // Neither box nor slot is checked for null, so the rules may name a place only in a box whose
    // facts were passed in.
    nScrewBox::BoxScrew* box = place.where == TapRules::Place::Where::CurrentBox ? current : next;
    nHole::HoleSlotBox* slot = box->slots[static_cast<size_t>(place.slot)].Get();
    PlugToHole(slot, eScrewState::InBox);
    if (place.where == TapRules::Place::Where::NextBox) GetWorld().GetLog().Log("Extra Hole To Box");
    if (slot->shape != eScrewShape::Phillips) {
        engine::Weak<nHole::HoleSlotBox> ws(slot);
        // Kept for corouMove to run once the screw is in, so the slot is not switched off while
        // the screw is still flying.
        holeSlotBoxDone = [ws] {
            if (auto* s = ws.Get()) s->InactiveHoleSlot();
        };
    }
    return true;
}

bool Screw::CheckPlugHole() {
    IHoldingRow* row = IHoldingRow::Of(GetWorld());
    const auto free = row ? TapRules::FreeSlot(row->Facts()) : std::nullopt;
    if (!free) return false;
    PlugToHole(row->SlotAt(*free), eScrewState::InHole);
    return true;
}

// The order matters: the parent and state are set before PlugScrew, so the slot receives a screw
// that already belongs to it, and the bar hole is let go last.
void Screw::PlugToHole(nHole::HoleSlot* slot, eScrewState state) {
    GetNode()->SetParent(slot->GetNode(), true);
    GetNode()->SetLocalEulerAngles({0, 0, 0});
    nGameComponent::ColorSymbols::Of(GetWorld()).KeepUpright(symbol);
    currentState = state;
    slot->PlugScrew(this);
    CheckUnAnchorBarHole();
}

void Screw::CheckUnAnchorBarHole() {
    if (nBar::BarHole* hole = _barHole.Get()) {
        hole->UnAnchor();
        // Forgotten after release, so a second call does nothing.
        _barHole = nullptr;
    }
}

// Waits for the screw to come out, flies it to the slot, then waits for it to go in. The screw can
// be destroyed during any wait, so self is tested after each one before a member is touched.
engine::Task Screw::corouMove(std::function<void()> onDone) {
    engine::Weak<Screw> self(this);
    // Reset before the animator is told to move, or a true left from the last move would end the
    // wait at once.
    _isOut = false;
    if (_animator) _animator->SetBool("IsIn", false);
    while (self && !_isOut) co_await engine::NextFrame{};
    co_await engine::WaitForSeconds{0.1};
    if (!self) co_return;
    // The flag outlives this frame if the flight is cut off, since the tween may still complete.
    auto moveDone = std::make_shared<bool>(false);
    auto& tweens = GetWorld().GetTweens();
    // Local zero is the slot's centre only because PlugToHole has already made the slot the
    // parent.
    tweens.DOLocalMove(GetNode(), {0, 0, 0}, 0.2f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([moveDone, self] {
            *moveDone = true;
            // Started from the tween and not from the coroutine below, so the loss check still
            // follows a landing whose coroutine was cut off.
            if (Screw* s = self.Get()) s->StartCoroutine(s->CoWaitShowLose());
        });
    if (currentState == eScrewState::InBox) tweens.DOLocalRotate(GetNode(), {35, 0, 0}, 0.2f);
    // Grows or shrinks to full size over the same 0.2 seconds as the flight, through SetDrawScale
    // so the tap radius follows each step.
    if (DrawScale() != 1)
        tweens
            .To(
                this, [self] { return self ? self->DrawScale() : 1.0f; },
                [self](float v) {
                    if (Screw* s = self.Get()) s->SetDrawScale(v);
                },
                1.0f, 0.2f)
            .SetEase(engine::Ease::OutQuad);
    while (self && !*moveDone) co_await engine::NextFrame{};
    if (!self) co_return;
    if (_animator) _animator->SetBool("IsIn", true);
    _isIn = false;
    while (self && !_isIn) co_await engine::NextFrame{};
    if (!self) co_return;
    if (holeSlotBoxDone) holeSlotBoxDone();
    if (onDone) onDone();
}

// The facts are gathered after the first half second, so boxes and row are judged as they stand
// then. A free slot ends the check; a loss is reported after another half second, about one second
// after the start.
engine::Task Screw::CoWaitShowLose() {
    co_await engine::WaitForSeconds{0.5};
    engine::Logger& log = GetWorld().GetLog();
    IHoldingRow* row = IHoldingRow::Of(GetWorld());
    IBoxQueue* queue = IBoxQueue::Of(GetWorld());
    const auto v =
        RoundRules::OutOfSpaceVerdict(QueueFactsOf(GetWorld(), queue ? queue->GetCurrentBox() : nullptr,
                                                   queue ? queue->GetNextBox() : nullptr),
                                      row ? row->Facts() : nRules::HoldingRowFacts{});
    const auto yes = [](bool b) { return b ? "True" : "False"; };
    log.Log("freeHole " + (v.freeSlot ? row->SlotAt(*v.freeSlot)->Describe() : std::string()));
    if (v.freeSlot) co_return;
    log.Log("__LOSE__");
    log.Log(std::string("__LOSE__ ") + yes(v.currentFull));
    if (v.nextTakesAWaitingScrew) log.Log(std::string("__LOSE__ ") + yes(*v.nextTakesAWaitingScrew));
    if (v.changeNextColour)
        log.Log(std::to_string(*v.changeNextColour) + " " +
                std::to_string(v.changeCurrentColour.value_or(-1)));
    if (!v.lost) co_return;
    co_await engine::WaitForSeconds{0.5};
    log.Log("__SHOW__LOSE__");
    if (IRound* round = IRound::Of(GetWorld())) round->ReportLose(0);
}

// Runs the same delayed check without a screw having landed.
void Screw::CheckLose() {
    StartCoroutine(CoWaitShowLose());
}

// The partner goes through the whole of CheckPlug and may still stay, for instance when no slot is
// left. If it is linked back, its own call returns here 0.2 seconds later and finds this screw no
// longer InBar.
engine::Task Screw::DelayPlugLinkScrew() {
    if (!linkScrew) co_return;
    co_await engine::WaitForSeconds{0.2};
    // Fetched again, as the partner may have gone during the wait.
    if (Screw* partner = linkScrew.Get()) partner->CheckPlug();
}

}  // namespace nGame::nGameComponent::nScrew
