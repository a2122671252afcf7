/*
 * Keeps the sorting group's order equal to the layer's number whenever a setter runs.
 */
#include "game/component/layer/GameLayer.h"

#include "engine/render/SortingGroup.h"

namespace nGame::nGameComponent::nLayer {

void GameLayer::UpdateData() {
    // The group is looked up until found, then kept.
    if (!_sortingGroup) _sortingGroup = GetComponent<engine::SortingGroup>();
    if (_sortingGroup) _sortingGroup->sortingOrder = layerOrder;
}

void GameLayer::SetLayer(int layer) {
    layerOrder = layer;
    UpdateData();
}

void GameLayer::SetBarColor(eColorType color) {
    barColor = color;
    UpdateData();
}

}  // namespace nGame::nGameComponent::nLayer
