#pragma once
// The symbol of a colour on a screw head, a box slot or a box side, for players who cannot tell the
// colours apart. It shows while the colour-blind switch is on and follows the switch at once.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/config/GameTypes.h"

namespace engine {
class SpriteRenderer;
}

namespace nGame::nGameComponent {

class ColorSymbol : public engine::Component {
public:
    engine::SpriteRenderer* renderer = nullptr;  // authored: draws the symbol

    // Shows the symbol of this colour (nothing when the colour has none).
    void SetColor(eColorType color);
    bool IsShown() const;

    void OnEnable() override;
    void OnDisable() override;
    // Stays upright, however its screw or box is turned, so it reads at a glance.
    void LateUpdate() override;

private:
    void Refresh();
    engine::Event<bool>::Token _token = 0;
    bool _placed = false;
    engine::Vec3 _offset;   // where it sits beside an upright parent
    float _parentTurn = 0;  // the parent's turn it was last set upright for
};

}  // namespace nGame::nGameComponent
