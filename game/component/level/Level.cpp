#include "game/component/level/Level.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "game/component/IBoxQueue.h"
#include "game/component/IHoldingRow.h"
#include "game/component/bar/Bar.h"
#include "game/component/layer/GameLayer.h"
#include "game/component/screw/Screw.h"
#include "game/rules/RoundRules.h"

namespace nGame::nGameComponent::nLevel {

namespace {

// Under the lowest bar by nearly twice the board's size (and never less than the 16 units the unframed
// view spans): the most any frame of the board shows below it, with the booster row and a tutorial
// line's strip under a short board on the tallest screen, is well inside that.
float LeaveLine(const std::vector<engine::Weak<nBar::Bar>>& bars) {
    engine::Bounds2D all{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    bool any = false;
    for (const auto& w : bars) {
        engine::Bounds2D b;
        const nBar::Bar* bar = w.Get();
        if (!bar || !bar->DrawnBounds(b)) continue;
        all.min = {std::min(all.min.x, b.min.x), std::min(all.min.y, b.min.y)};
        all.max = {std::max(all.max.x, b.max.x), std::max(all.max.y, b.max.y)};
        any = true;
    }
    if (!any) return nBar::Bar::kOffBoardY;
    const engine::Vec2 size = all.Size();
    return std::min(nBar::Bar::kOffBoardY, all.min.y - 1.8f * std::max({size.x, size.y, 16.0f}) - 1);
}

}  // namespace

void Level::Start() {
    // Registered first, so code called during InitLevel can already find this level.
    lib::zanth::InstanceSlot<Level>::Of(GetWorld()) = this;
    InitLevel();
    StartGame();
}

void Level::InitLevel() {
    gameLayers.clear();
    bars.clear();
    screws.clear();
    for (auto* l : GetNode()->GetComponentsInChildren<nLayer::GameLayer>(false)) gameLayers.emplace_back(l);
    for (auto* b : GetNode()->GetComponentsInChildren<nBar::Bar>(false)) bars.emplace_back(b);
    for (auto* s : GetNode()->GetComponentsInChildren<nScrew::Screw>(false)) screws.emplace_back(s);

    if (auto* row = IHoldingRow::Of(GetWorld())) row->InitSlots(slotCount);
    if (auto* queue = IBoxQueue::Of(GetWorld())) queue->CreateBoxes(_boxDatas);
    for (auto& l : gameLayers)
        if (auto* layer = l.Get()) layer->UpdateData();
    for (auto& w : screws) {
        nScrew::Screw* s = w.Get();
        if (!s) continue;
        s->UpdateRenderer();
        s->Rename();
        if (s->linkScrew) s->CreateRope();
        if (s->isIce)
            s->InitIce();
        else if (s->isShutter)
            s->InitShutter();
        else if (s->isBomb)
            s->InitBomb(s->bombCounter);
    }
    // A rope is authored on one screw of a pair; each link is made mutual here.
    for (auto& w : screws)
        if (nScrew::Screw* s = w.Get(); s && s->linkScrew) s->linkScrew->linkScrew = s;
    for (auto& w : bars)
        if (nBar::Bar* b = w.Get()) {
            b->UpdateFromData();
            b->InitHole();
        }
    leaveBoardY = LeaveLine(bars);  // the bars as built, before anything moves
}

void Level::StartGame() {
    for (auto& w : bars)
        if (nBar::Bar* b = w.Get()) {
            b->SetKinematic(false);
            b->RemoveAllChild();
        }
}

std::vector<nScrew::Screw*> Level::GetScrew() const {
    std::vector<nScrew::Screw*> out;
    for (auto& w : screws)
        if (auto* s = w.Get()) out.push_back(s);
    return out;
}

int Level::GetMaxLayer() {
    gameLayers.clear();
    for (auto* l : GetNode()->GetComponentsInChildren<nLayer::GameLayer>(false)) gameLayers.emplace_back(l);
    // Starting at 0 means a level whose layers are all negative also gives 0.
    int top = 0;
    for (auto& l : gameLayers)
        if (auto* layer = l.Get()) top = std::max(top, layer->layerOrder);
    return top;
}

void Level::UpdateScrews() {
    // Only a screw a move could advance needs the covered test, a physics query. Each query first
    // brings the physics up to date with the board; that still happens wherever a skipped test would
    // have done it after a change, so the board steps exactly as it would with every test made.
    auto nothing = [](const nRules::RoundRules::MoveAdvance& a) {
        return !a.crackIce && !a.flipShutter && !a.tickBomb;
    };
    bool changedSinceSync = true;
    for (auto& w : screws) {
        nScrew::Screw* s = w.Get();
        if (!s) continue;
        nRules::ScrewFacts f = s->OwnFacts();
        if (nothing(nRules::RoundRules::AdvancedByMove(f))) {
            if (changedSinceSync) GetWorld().GetPhysics().SyncTransforms();
            changedSinceSync = false;
            continue;
        }
        f.covered = s->IsBlocked();
        changedSinceSync = false;
        const auto advance = nRules::RoundRules::AdvancedByMove(f);
        if (advance.crackIce) s->RemoveIce();
        if (advance.flipShutter) s->ChangeShutterStatus();
        if (advance.tickBomb) s->BombFiring();
        changedSinceSync = !nothing(advance);
    }
}

void Level::RemoveBomb() {
    for (auto& w : screws)
        if (nScrew::Screw* s = w.Get(); s && s->isBomb) s->DeleteBomb();
}

}  // namespace nGame::nGameComponent::nLevel
