#pragma once
// Shown when no heart is left: the board behind it stays loaded and paused, and the popup counts down
// to the next heart. Refilling for coins and a heart for an advert come with the full screen.
#include "lib/zanth/ui/PopupUI.h"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace nGame::nUI {

class PopupOutLive : public lib::zanth::UI::BaseUI::PopupUI<PopupOutLive> {
public:
    engine::Text* txtTime = nullptr;

    void Update() override;
    void OnClickClose() { HHide(); }

    static PopupOutLive* Build(engine::World& world, engine::Node* canvasNode);
};

}  // namespace nGame::nUI
