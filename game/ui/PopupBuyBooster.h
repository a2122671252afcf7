#pragma once
// Sells one booster for coins: opened by a booster button whose stock is empty. It shows the booster's
// title, icon, one-line description and price; the buy button takes the coins and adds one to the stock.
#include <array>

#include "game/ui/BoosterFace.h"
#include "lib/zanth/ui/PopupUI.h"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace lib::zanth::UI::Button {
class UIButton;
}

namespace nGame::nUI {

class PopupBuyBooster : public lib::zanth::UI::BaseUI::PopupUI<PopupBuyBooster>, public BoosterFace {
public:
    std::array<int, kBoosterCount> boosterCost{80, 100, 100};  // authored, indexed by TypeBooster
    engine::Text* txtCost = nullptr;
    lib::zanth::UI::Button::UIButton* btnGetIt = nullptr;
    lib::zanth::UI::Button::UIButton* btnClose = nullptr;
    TypeBooster typeBooster = TypeBooster::Drill;

    void Show(TypeBooster type);
    void OnClickGetIt();
    // The close control (and the back key): nothing is bought.
    void OnClickClose() { HHide(); }
    // The buy description ("Get a new hole", ...); null for a value outside the enumeration.
    static const char* ContentFor(TypeBooster type);

    static PopupBuyBooster* Build(engine::World& world, engine::Node* canvasNode);
};

}  // namespace nGame::nUI
