#pragma once
// A toolbox of one colour: its slots (one required shape each), its tinted body, and the closing
// animation and effect it plays when every slot has received its screw.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/config/GameTypes.h"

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

namespace nGame::nGameComponent {
class ColorSymbol;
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
    ColorSymbol* symbol = nullptr;  // the colour's symbol on the box's left end (colour-blind play)

    // Runtime.
    std::vector<engine::Weak<nHole::HoleSlotBox>> slots;
    int ScrewId = 0;
    bool isFullBox = false;
    std::function<void()> onBoxFull;

    void CreateBox(const std::vector<eScrewShape>& shapes, int colorId);
    nHole::HoleSlotBox* GetMatchSlot(const nScrew::Screw* screw);
    nHole::HoleSlotBox* GetFreeSlot();
    void OnScrewMoveDone() { CheckFullBox(); }
    void CheckFullBox();
    void PlayAnimCloseBox();
};

}  // namespace nGame::nGameComponent::nScrewBox
