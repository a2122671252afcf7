#pragma once
// A toolbox of one colour: its slots (one required shape each), its tinted body, and the closing
// animation and effect it plays when every slot has received its screw.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/component/ColorSymbols.h"
#include "game/config/GameTypes.h"
#include "game/rules/BoardFacts.h"

namespace engine {
class SpriteRenderer;
class Animator;
class ParticleSystem;
}  // namespace engine
namespace nGame::nGameComponent::nScrew {
class Screw;
}
namespace nGame::nGameComponent::nHole {
class HoleSlotBox;
}

namespace nGame::nGameComponent::nScrewBox {

class BoxScrew : public engine::Component {
public:
    // Authored.
    engine::Node* holeParent = nullptr;
    std::vector<engine::SpriteRenderer*> renders;
    engine::SpriteRenderer* renderHoleBox = nullptr;
    engine::Animator* _animator = nullptr;
    engine::ParticleSystem* fx_complete_box = nullptr;
    SymbolPlace symbol;               // the colour's symbol on the box's corner (colour-blind play)
    engine::Node* nextTag = nullptr;  // "NEXT" under a box that only waits

    // Runtime.
    std::vector<engine::Weak<nHole::HoleSlotBox>> slots;
    int ScrewId = 0;
    bool isFullBox = false;
    std::function<void()> onBoxFull;

    void Awake() override;
    void CreateBox(const std::vector<eScrewShape>& shapes, int colorId);
    nHole::HoleSlotBox* GetMatchSlot(const nScrew::Screw* screw);
    nHole::HoleSlotBox* GetFreeSlot();
    // The box as the rules see it; its slots in the order of `slots`.
    nRules::BoxFacts Facts() const;
    void OnScrewMoveDone() { CheckFullBox(); }
    void CheckFullBox();
    void PlayAnimCloseBox();

    // Open: the box takes screws now (the current box, or the waiting one beside it once the extra box
    // is used). A box that only waits is dimmed and its empty slots do not shine.
    void SetOpen(bool open);
    bool IsOpen() const { return _open; }
    float GetLight() const { return _light; }
    // The open box's empty slots shine softly, in and out.
    void Update() override;

private:
    void ApplyLight();
    bool _open = true;
    float _light = 1;                                                        // 1 open, 0 waiting
    std::vector<std::pair<engine::SpriteRenderer*, engine::Color>> _tinted;  // the box's own pieces, lit
    bool _shineMade = false;
};

}  // namespace nGame::nGameComponent::nScrewBox
