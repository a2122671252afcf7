#pragma once
// Presents a booster on the first level that introduces it (levels 5, 10 and 15, the win popup raises
// the flag) and gives one for free when claimed.
#include "game/ui/BoosterFace.h"
#include "lib/zanth/ui/PopupUI.h"

namespace engine {
class World;
}

namespace lib::zanth::UI::Button {
class UIButton;
}

namespace nGame::nUI {

class PopupUnlockBooster : public lib::zanth::UI::BaseUI::PopupUI<PopupUnlockBooster>, public BoosterFace {
public:
    TypeBooster typeBooster = TypeBooster::Drill;
    lib::zanth::UI::Button::UIButton* btnGetIt = nullptr;

    // On the game scene's first frame: shows the booster of this level when one was just unlocked.
    void Start() override;
    void Show(TypeBooster type);
    void OnClickGetIt();
    // The unlock description ("Get one more hole", ...); null for a value outside the enumeration.
    static const char* ContentFor(TypeBooster type);

    static PopupUnlockBooster* Build(engine::World& world, engine::Node* canvasNode);
};

}  // namespace nGame::nUI
