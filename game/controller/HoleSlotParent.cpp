/*
 * Manages the row of holding slots and empties it into the boxes. Slots are kept as weak
 * references in row order, and the rules see them as plain facts whose indexes are mapped back to
 * live slots. When a new box arrives, or the extra box has opened, the row is walked from its
 * first slot on and each held screw is offered a place.
 */
#include "game/controller/HoleSlotParent.h"

#include "engine/core/World.h"
#include "engine/i18n/Tr.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/screw/Screw.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/config/Sounds.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameManager.h"
#include "game/rules/RoundRules.h"
#include "game/rules/TapRules.h"

namespace nGame::nController {

using nGameComponent::nHole::HoleSlot;

void HoleSlotParent::Init() {
    lib::zanth::Port<nGameComponent::IHoldingRow>::Provide(GetWorld(), *this, *this);
}

void HoleSlotParent::Start() {
    _boxesParent = BoxesParent::gInstance(GetWorld());
    if (BoxesParent* q = _boxesParent.Get()) {
        engine::Weak<HoleSlotParent> self(this);
        // This subscription links the two: an arriving box starts the walk over the held screws.
        q->onNewBoxAppear.Subscribe([self] {
            if (auto* row = self.Get()) row->OnNewBoxAppear();
        });
    }
}

void HoleSlotParent::InitSlots(int slotCount) {
    ClearSlot();
    for (int i = 0; i < slotCount; ++i) AddSlot();
    LayOut();
}

// Centres the row on its own node: five slots sit at -2, -1, 0, 1 and 2 spacings, four at -1.5 to
// 1.5. The tray grows with the count, keeps its height, and is hidden when there are no slots.
void HoleSlotParent::LayOut() {
    // The live slots only: slots destroyed this frame still hang under the row until its end.
    const size_t n = slots.size();
    for (size_t i = 0; i < n; ++i)
        if (HoleSlot* s = slots[i].Get())
            s->GetNode()->SetLocalPosition(
                {static_cast<float>(i) * kSpacing - static_cast<float>(n - 1) * kSpacing * 0.5f, 0, 0});
    if (tray) {
        tray->GetNode()->SetActive(n > 0);
        tray->size = {static_cast<float>(n) * kSpacing + 0.45f, tray->GetDrawSize().y};
    }
}

size_t HoleSlotParent::SlotCount() const {
    return slots.size();
}

// Destroyed slots are left out, so an index into the result counts live slots only. An empty slot
// is still listed, with colour and shape left at their defaults.
nRules::HoldingRowFacts HoleSlotParent::Facts() {
    nRules::HoldingRowFacts row;
    row.reserve(slots.size());
    for (auto& w : slots)
        if (HoleSlot* s = w.Get()) {
            nRules::HoldingSlotFacts f;
            if (const auto* screw = s->screw.Get()) {
                f.colour = screw->ScrewId;
                f.shape = screw->screwShape;
            }
            row.push_back(f);
        }
    return row;
}

// Counts the way Facts does: with live, destroyed, live, index 1 gives the last slot. The index
// goes down only for live slots, and one out of range gives null.
HoleSlot* HoleSlotParent::SlotAt(int index) {
    for (auto& w : slots)
        if (HoleSlot* s = w.Get(); s && index-- == 0) return s;
    return nullptr;
}

HoleSlot* HoleSlotParent::GetFreeSlot() {
    const auto i = nRules::TapRules::FreeSlot(Facts());
    return i ? SlotAt(*i) : nullptr;
}

bool HoleSlotParent::CheckHoleCanPlug(int screwID) {
    return nRules::RoundRules::HasColour(Facts(), screwID);
}

bool HoleSlotParent::CanFillBox(nGameComponent::nScrewBox::BoxScrew& box) {
    return nRules::RoundRules::CanFillBox(box.Facts(), Facts());
}

void HoleSlotParent::OnNewBoxAppear() {
    StartCoroutine(corouMoveToNewBox());
}

engine::Task HoleSlotParent::corouMoveToNewBox() {
    return MoveWaitingScrews(true);
}

engine::Task HoleSlotParent::corouMoveExtraBox() {
    return MoveWaitingScrews(false);
}

// Offers the screws one after another. One that CheckPlugBox accepts leaves its slot free; one it
// refuses stays. The current box is checked once, before the first wait.
engine::Task HoleSlotParent::MoveWaitingScrews(bool requireCurrentBox) {
    if (requireCurrentBox) {
        BoxesParent* q = BoxesParent::gInstance(GetWorld());
        if (!q || !q->GetCurrentBox()) co_return;
    }
    // A copy, because the walk can pause between frames while slots are added or cleared, which
    // would break iteration over the list itself.
    const auto visit = slots;
    for (const auto& w : visit) {
        while (w && w->IsAnimating) co_await engine::NextFrame{};
        HoleSlot* slot = w.Get();
        if (!slot) continue;
        if (auto* screw = slot->screw.Get(); screw && screw->CheckPlugBox()) slot->screw = nullptr;
    }
}

void HoleSlotParent::InitNewSlot() {
    if (slots.size() >= kMaxSlots) {
        if (auto* gm = GameManager::Instance(GetWorld())) gm->ShowText(engine::N_("SLOT IS FULL!"));
        return;
    }
    AddSlot();
    // Every slot shifts, since the row is centred again around the larger count.
    LayOut();
    nConfig::PlayFeedback(GetWorld(), nConfig::Sounds::BOOSTER);
}

void HoleSlotParent::AddSlot() {
    engine::Node* n = GetWorld().GetResources().Instantiate("GameplayComponents/HoleSlot", GetNode());
    // If the prefab can't be created or has no HoleSlot, the row simply stays shorter.
    if (auto* slot = n ? n->GetComponent<HoleSlot>() : nullptr) slots.emplace_back(slot);
}

void HoleSlotParent::ClearSlot() {
    for (auto& w : slots)
        if (HoleSlot* s = w.Get()) GetWorld().Destroy(s->GetNode());
    // Emptied at once, so layout and facts no longer count slots that are about to be destroyed.
    slots.clear();
}

void HoleSlotParent::Reposition() {
    LayOut();
}

}  // namespace nGame::nController
