/*
 * Passes a rebuild request on to the bar while it still exists.
 */
#include "game/component/bar/BarData.h"

#include "game/component/bar/Bar.h"

namespace nGame::nGameComponent::nBar {

void BarData::UpdateDataToBar() {
    if (Bar* bar = _bar.Get()) bar->UpdateFromData();
}

}  // namespace nGame::nGameComponent::nBar
