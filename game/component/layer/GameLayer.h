#pragma once
// One drawing layer of a level: its stacking height (also its sorting order) and the colour of its bars.
#include "engine/core/Component.h"
#include "game/config/GameTypes.h"

namespace engine {
class SortingGroup;
}

namespace nGame::nGameComponent::nLayer {

class GameLayer : public engine::Component {
public:
    int layerOrder = 0;                       // authored
    eColorType barColor = eColorType::Green;  // authored

    void UpdateData();
    void SetLayer(int layer);
    int GetLayer() const { return layerOrder; }
    void SetBarColor(eColorType color);
    eColorType GetBarColor() const { return barColor; }

private:
    engine::SortingGroup* _sortingGroup = nullptr;
};

}  // namespace nGame::nGameComponent::nLayer
