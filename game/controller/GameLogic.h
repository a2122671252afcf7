#pragma once
// The board's input controller: every frame it looks for a new press of the primary pointer, finds the
// one clickable the press means (topmost layer within the tap circle, nearest among equals) and hands it
// on. It also holds the play flags the other controllers read and write.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "lib/zanth/singleton/sSingleton.h"

namespace engine {
class Camera;
class ParticleSystem;
}  // namespace engine
namespace nGame::nGameComponent::nBar {
class Bar;
}
namespace nGame::nGameComponent::nScrew {
class Screw;
}

namespace nGame::nController {

class IClickable;
class HoleSlotParent;
class BoxesParent;

enum class State { Idle = 0, Hammer = 1 };

class GameLogic : public lib::zanth::sSingleton<GameLogic> {
public:
    bool isExtraBoxUsed = false;
    bool isPause = false;
    bool isLose = false;
    engine::Node* goDrill = nullptr;
    engine::Node* goHammer = nullptr;
    std::vector<engine::ParticleSystem*> fxHammerBreak;
    engine::Vec2 lastMousePosition;

    void Start() override;
    void Update() override;
    void OnClickHandle();
    IClickable* CheckClick(uint32_t layerMask);
    // The choice rule at any world point, without touching the tap state (bots and tools).
    IClickable* ChooseAt(engine::Vec2 point, uint32_t layerMask);
    void CheckClickScrew();
    void CheckClickBar();
    void TryMoveScrew(nGameComponent::nScrew::Screw* screw);
    void UseHammer() { _state = State::Hammer; }
    engine::Task CoUseHammer(nGameComponent::nBar::Bar* bar);
    State GetState() const { return _state; }
    void SetState(State s) { _state = s; }

private:
    engine::Weak<engine::Camera> _camera;
    engine::Weak<HoleSlotParent> _holeSlotParent;
    engine::Weak<BoxesParent> _boxesParent;
    State _state = State::Idle;
};

}  // namespace nGame::nController
