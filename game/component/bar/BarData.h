#pragma once
// The authored shape of a bar; it drives the bar's renderer, shadow, mask and collider.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
struct Sprite;
}

namespace nGame::nGameComponent::nBar {

class Bar;

class BarData : public engine::Component {
public:
    engine::Weak<Bar> _bar;                    // authored: the bar it describes
    const engine::Sprite* barShape = nullptr;  // authored

    // Asks the bar to rebuild itself from this data.
    void UpdateDataToBar();
};

}  // namespace nGame::nGameComponent::nBar
