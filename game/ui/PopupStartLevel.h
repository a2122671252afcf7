#pragma once
// The banner at the start of a hard level. The HUD switches its content on and off around the board's
// short pause; it pops in whenever it is switched on.
#include "lib/zanth/ui/PopupUI.h"

namespace engine {
class World;
}

namespace nGame::nUI {

class PopupStartLevel : public lib::zanth::UI::BaseUI::PopupUI<PopupStartLevel> {
public:
    void SShow() override { PopupUI::SShow(); }

    static PopupStartLevel* Build(engine::World& world, engine::Node* canvasNode);
};

}  // namespace nGame::nUI
