#pragma once
// The root of a level template. On its first frame it becomes the live level and brings the board to
// life: holding row, box queue, colours, blockers, holes, then dynamic bodies.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/component/screwbox/ScrewBoxData.h"
#include "lib/zanth/singleton/InstanceSlot.h"

namespace nGame::nGameComponent::nLayer {
class GameLayer;
}
namespace nGame::nGameComponent::nBar {
class Bar;
}
namespace nGame::nGameComponent::nScrew {
class Screw;
}

namespace nGame::nGameComponent::nLevel {

class Level : public engine::Component {
public:
    // Authored.
    bool isLevelHard = false;
    int slotCount = 5;
    std::vector<nScrewBox::ScrewBoxData> _boxDatas;

    // Runtime.
    std::vector<engine::Weak<nLayer::GameLayer>> gameLayers;
    std::vector<engine::Weak<nBar::Bar>> bars;
    std::vector<engine::Weak<nScrew::Screw>> screws;
    std::vector<engine::Weak<nScrew::Screw>> screwBombExploded;
    // Where a falling bar leaves play (see Bar::kOffBoardY): taken from the board as it stands at the
    // start, far enough below it that no framing of the board at any screen shape shows that low.
    float leaveBoardY = -16.0f;

    // The world's live level: the last one started.
    static Level* gInstance(engine::World& world) { return lib::zanth::InstanceSlot<Level>::Get(world); }

    void Start() override;
    void InitLevel();
    void StartGame();
    std::vector<nScrew::Screw*> GetScrew() const;
    int GetMaxLayer();
    // Advances the blockers of every uncovered screw after a move.
    void UpdateScrews();
    void RemoveBomb();
};

}  // namespace nGame::nGameComponent::nLevel
