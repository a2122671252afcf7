#pragma once
// The board's input controller and the owner of the round. Every frame it looks for a new press of the
// primary pointer, finds the one clickable the press means (topmost layer within the tap circle, nearest
// among equals) and hands it on.
//
// The round: Playing -> Won, or Playing -> Lost -> (Continue) -> Playing. The board reports the outcome
// (ReportWin when the box queue runs out, ReportLose with the cause of a loss), the screens listen to
// onRoundChanged, and the pause flag is written only through Pause. Outcomes exclude each other: once
// lost, a win reported meanwhile waits and counts only when the player continues; once won, nothing
// loses the level. Taps reach the board only while the round is Playing and not paused.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "game/component/IRound.h"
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
namespace nGame::nGameComponent {
class IClickable;
}

namespace nGame::nController {

using nGameComponent::IClickable;
using nGameComponent::RoundChange;
using nGameComponent::RoundState;
class HoleSlotParent;
class BoxesParent;

enum class State { Idle = 0, Hammer = 1 };

class GameLogic : public lib::zanth::sSingleton<GameLogic>, public nGameComponent::IRound {
public:
    bool isExtraBoxUsed = false;
    engine::Node* goDrill = nullptr;
    engine::Node* goHammer = nullptr;
    std::vector<engine::ParticleSystem*> fxHammerBreak;
    engine::Vec2 lastMousePosition;

    void Init() override;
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
    // The hammer took a bar (the HUD leaves hammer mode), and its strike is over.
    engine::Event<> onHammerStruck;
    engine::Event<> onHammerDone;
    engine::Task CoUseHammer(nGameComponent::nBar::Bar* bar);
    State GetState() const { return _state; }
    void SetState(State s) { _state = s; }

    // --- the round ---
    RoundState GetRoundState() const override { return _round; }
    // The one pause flag (popups, an exploding bomb): taps are ignored while it is set or a hold is on.
    bool IsPause() const override;
    void Pause(bool paused) override { _isPause = paused; }
    // A pause of its own for a screen shown over play for a while (the hard-level banner): its release
    // resumes nothing a popup paused meanwhile, a popup closing does not end it, and a holder that is
    // destroyed lets go.
    void HoldPause(engine::Component* holder, bool hold);
    // True from a reported loss until the player continues.
    bool IsLose() const { return _round == RoundState::Lost; }
    // The cause of the current loss, or -1.
    int GetLoseID() const { return _round == RoundState::Lost ? _loseID : -1; }
    // The last box is filled. Counts at once while playing, after the continue while lost, never twice.
    void ReportWin() override;
    // The level is lost for `loseID`. Only the first loss of a round in play counts; a won level stays won.
    void ReportLose(int loseID) override;
    // Play goes on after a loss: unpaused, and a win reported during the loss now counts.
    void Continue();
    // Round steps in order, after the state has changed.
    engine::Event<const RoundChange&> onRoundChanged;
    bool IsExtraBoxUsed() const override { return isExtraBoxUsed; }

private:
    void ChangeRound(RoundState to);

    engine::Weak<engine::Camera> _camera;
    engine::Weak<HoleSlotParent> _holeSlotParent;
    engine::Weak<BoxesParent> _boxesParent;
    State _state = State::Idle;
    RoundState _round = RoundState::Playing;
    bool _isPause = false;
    std::vector<engine::Weak<engine::Component>> _pauseHolds;  // one entry per hold, a holder may repeat
    int _loseID = -1;
    bool _winWaiting = false;
};

}  // namespace nGame::nController
