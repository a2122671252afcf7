#pragma once
// The box queue as the board's pieces see it (BoxesParent provides it).
#include <vector>

#include "game/component/screwbox/ScrewBoxData.h"
#include "lib/zanth/singleton/Port.h"

namespace nGame::nGameComponent {

namespace nScrewBox {
class BoxScrew;
}

class IBoxQueue {
public:
    virtual nScrewBox::BoxScrew* GetCurrentBox() const = 0;
    virtual nScrewBox::BoxScrew* GetNextBox() const = 0;
    // True from a box change's start until the arriving box is in place.
    virtual bool IsBoxMoving() const = 0;
    // Rebuilds the queue for a level.
    virtual void CreateBoxes(const std::vector<nScrewBox::ScrewBoxData>& boxData) = 0;

    // The world's box queue, or null.
    static IBoxQueue* Of(engine::World& world) { return lib::zanth::Port<IBoxQueue>::Get(world); }

protected:
    ~IBoxQueue() = default;
};

}  // namespace nGame::nGameComponent
