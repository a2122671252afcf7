#pragma once
// The holding row: the short row of slots that takes screws no box can take, and the rule by which
// waiting screws jump into a box that has just arrived.
#include <vector>

#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "game/component/IHoldingRow.h"
#include "lib/zanth/singleton/sSingleton.h"

namespace engine {
class SpriteRenderer;
}
namespace nGame::nGameComponent::nHole {
class HoleSlot;
}

namespace nGame::nController {

class BoxesParent;

class HoleSlotParent : public lib::zanth::sSingleton<HoleSlotParent>, public nGameComponent::IHoldingRow {
public:
    static constexpr float kSpacing = 1.5f;
    static constexpr size_t kMaxSlots = 9;

    std::vector<engine::Weak<nGameComponent::nHole::HoleSlot>> slots;
    engine::SpriteRenderer* tray = nullptr;  // the tray drawn behind the row, sized to it

    void Init() override;
    void Start() override;
    void InitSlots(int slotCount) override;
    nRules::HoldingRowFacts Facts() override;
    nGameComponent::nHole::HoleSlot* SlotAt(int index) override;
    nGameComponent::nHole::HoleSlot* GetFreeSlot() override;
    bool CheckHoleCanPlug(int screwID) override;
    bool CanFillBox(nGameComponent::nScrewBox::BoxScrew& box) override;
    void OnNewBoxAppear();
    engine::Task corouMoveToNewBox();
    // One more slot at the right end (boosters, continuing after a loss); refused past kMaxSlots.
    void InitNewSlot();
    engine::Task corouMoveExtraBox();
    void ClearSlot();
    void Reposition();
    size_t SlotCount() const;

private:
    engine::Task MoveWaitingScrews(bool requireCurrentBox);
    void LayOut();
    void AddSlot();  // one new slot at the right end, not yet laid out
    engine::Weak<BoxesParent> _boxesParent;
};

}  // namespace nGame::nController
