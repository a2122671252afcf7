#pragma once
// The holding row as the board's pieces see it (HoleSlotParent provides it).
#include "game/rules/BoardFacts.h"
#include "lib/zanth/singleton/Port.h"

namespace nGame::nGameComponent {

namespace nHole {
class HoleSlot;
}
namespace nScrewBox {
class BoxScrew;
}

class IHoldingRow {
public:
    // The row's live slots as the rules see them, in row order.
    virtual nRules::HoldingRowFacts Facts() = 0;
    // The live slot at that place of Facts().
    virtual nHole::HoleSlot* SlotAt(int index) = 0;
    // The first empty slot, or null.
    virtual nHole::HoleSlot* GetFreeSlot() = 0;
    // True when a waiting screw has that colour id.
    virtual bool CheckHoleCanPlug(int screwID) = 0;
    // True when a waiting screw would jump into the box: its colour, and a free slot of its shape.
    virtual bool CanFillBox(nScrewBox::BoxScrew& box) = 0;
    // Rebuilds the row with that many empty slots.
    virtual void InitSlots(int slotCount) = 0;

    // The world's holding row, or null.
    static IHoldingRow* Of(engine::World& world) { return lib::zanth::Port<IHoldingRow>::Get(world); }

protected:
    ~IHoldingRow() = default;
};

}  // namespace nGame::nGameComponent
