#pragma once
// The box queue: the current open box at x 0, the waiting box at -7, and the box change that closes a
// full box, slides it out to 15 and slides the next ones in.
#include <deque>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "game/component/IBoxQueue.h"
#include "game/component/screwbox/ScrewBoxData.h"
#include "lib/zanth/singleton/sSingleton.h"

namespace nGame::nGameComponent::nScrewBox {
class BoxScrew;
}

namespace nGame::nController {

class BoxesParent : public lib::zanth::sSingleton<BoxesParent>, public nGameComponent::IBoxQueue {
public:
    using BoxScrew = nGameComponent::nScrewBox::BoxScrew;
    static constexpr float preparePos = -7;
    static constexpr float outPos = 15;
    static constexpr float extraPos = 3.5f;
    static constexpr float kChangeSeconds = 0.65f;

    std::deque<engine::Weak<BoxScrew>> boxes;
    bool isBoxMoving = false;
    int currentBoxID = -1, nextBoxID = -1;
    engine::Event<> onNewBoxAppear;

    void Init() override;
    void Update() override;
    void CreateBoxes(const std::vector<nGameComponent::nScrewBox::ScrewBoxData>& boxData) override;
    void PrepareBox();
    void NextBox();
    engine::Task CorouNextBox();
    void OutOfBox();
    void OnCurrentBoxFull() { NextBox(); }
    void OnNextBoxFull() { NextBox(); }
    BoxScrew* GetCurrentBox() const override;
    BoxScrew* GetNextBox() const override;
    bool IsBoxMoving() const override { return isBoxMoving; }
    void ClearBoxes();
    // The extra box: opens the waiting box beside the current one until both are full.
    void OnMoveExtraBox();
    engine::Task CorouNextBoxExtra();

private:
    void BindFull(BoxScrew* box, bool current);
    // The head of the queue enters the waiting place from -14.
    void BringInWaitingBox();
    engine::Weak<BoxScrew> _currentBox, _nextBox;
};

}  // namespace nGame::nController
