#pragma once
// A screw pinning a bar. A tap that reaches it (CheckPlug) sends it to a matching slot of the current
// box or to the first free holding slot; it then flies there in a timed sequence of animations and tweens.
// It also carries the blocker flags (ice, shutter, bomb) and the rope link.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "game/component/ColorSymbols.h"
#include "game/component/IClickable.h"
#include "game/config/GameTypes.h"
#include "game/rules/BoardFacts.h"

namespace engine {
class SpriteRenderer;
class Animator;
}  // namespace engine
namespace nGame::nGameComponent::nBar {
class Bar;
class BarHole;
}  // namespace nGame::nGameComponent::nBar
namespace nGame::nGameComponent::nLayer {
class GameLayer;
}
namespace nGame::nGameComponent::nLevel {
class Level;
}
namespace nGame::nGameComponent::nHole {
class HoleSlot;
}

namespace nGame::nGameComponent::nScrew {

class Screw : public engine::Component, public IClickable {
public:
    // Authored.
    int ScrewId = 0;
    eScrewShape screwShape = eScrewShape::Phillips;
    engine::SpriteRenderer* renderPattern = nullptr;
    SymbolPlace symbol;  // the colour's symbol beside the pattern (colour-blind play)
    std::vector<engine::SpriteRenderer*> renderers;
    engine::Animator* _animator = nullptr;
    bool isIce = false;
    bool isShutter = false;
    bool isShutterOpening = false;
    bool isBomb = false;
    int bombCounter = 0;
    engine::Weak<Screw> linkScrew;

    // The tap circle's radius (world units), whatever size the screw is drawn at.
    static constexpr float kTapRadius = 0.45f;
    // On the board a screw may be drawn larger than its head's physical size so a phone shows it big
    // enough to read and touch; its bar hole is drawn to match. Its tap circle keeps kTapRadius, and it
    // shrinks back to 1 on its flight into a box or the holding row, whose slots are drawn for the head.
    void SetDrawScale(float scale);
    float DrawScale() const;

    // Blocker bodies (created at start-up, or saved with the template).
    engine::Animator* iceAnim = nullptr;
    engine::Weak<engine::Node> goIce;
    int iceCount = 0;
    engine::Animator* shutterAnim = nullptr;
    engine::Weak<engine::Node> goShutter;
    engine::Weak<engine::Node> bomb;
    engine::Animator* bombAnim = nullptr;

    // Runtime.
    engine::Weak<nBar::Bar> _bar;
    engine::Weak<nBar::BarHole> _barHole;
    eScrewState currentState = eScrewState::InBar;
    std::function<void()> holeSlotBoxDone;
    bool _isOut = false;
    bool _isIn = false;
    bool shaking = false;
    engine::Event<> onPlugToHole;

    void Awake() override;

    // --- data ---
    nLayer::GameLayer* gameLayer();
    nLevel::Level* level();
    void Rename();
    void UpdateFromData();
    void UpdateRenderer();
    void SetBar(nBar::Bar* bar);
    void SetLinkScrew(Screw* s) { linkScrew = s; }
    void AnchorToBarHole(nBar::BarHole* hole);

    // --- the rules' view ---
    // Colour, shape, layer, whether it is still in its bar, and its blockers.
    nRules::ScrewFacts OwnFacts();
    // The same with the physics' covered answers for it and its rope partner.
    nRules::ScrewFacts Facts();

    // --- blocking test ---
    int GetLayer();
    bool IsBlocked();
    std::vector<nBar::Bar*> GetAllContactBar();
    // Contact bars of higher layers; null-like empty optional when nothing touches.
    std::vector<nBar::Bar*> GetAllBlockBar();
    int GetTotalBarBlock();
    int GetScrewLayerWithNewLogic();
    void Shake();
    // The bars of higher layers over the screw's centre (the ones that make IsBlocked true).
    std::vector<nBar::Bar*> GetCoveringBars();
    // A tap on a covered screw: a soft knock, and the covering bars light up for a moment.
    void ShowBlocked();

    // --- the move ---
    void CheckPlug();
    bool CheckPlugBox();
    bool CheckPlugHole();
    void PlugToHole(nHole::HoleSlot* slot, eScrewState state);
    void CheckUnAnchorBarHole();
    engine::Task corouMove(std::function<void()> onDone);
    void AnimEventOutDone() { _isOut = true; }
    void AnimEventInDone() { _isIn = true; }
    void OnPlugToHole() { onPlugToHole.Invoke(); }
    engine::Task CoWaitShowLose();
    void CheckLose();
    engine::Task DelayPlugLinkScrew();

    // --- blockers ---
    void InitIce();
    void RemoveIce();
    void DeleteIce();
    void InitShutter();
    void ChangeShutterStatus();
    void DeleteShutter();
    void InitBomb(int counter);
    void BombFiring();
    engine::Task CoShowPopupLose();
    void DeleteBomb();
    void CreateRope();

    // --- IClickable ---
    void OnClick() override {}
    engine::Node* GetSceneObject() override { return GetNode(); }
    int GetGameLayer() override { return GetLayer(); }

private:
    void ShowBombCounter(int n);
    engine::Weak<nLayer::GameLayer> _gameLayer;
    bool _gameLayerLooked = false;
    engine::Weak<nLevel::Level> _level;
    bool _levelLooked = false;
};

}  // namespace nGame::nGameComponent::nScrew
