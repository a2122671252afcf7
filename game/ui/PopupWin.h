#pragma once
// Shown when the last box of a level has been filled: opening it counts the level as completed; the
// continue button pays the level reward and starts the next level two seconds later.
#include "engine/tasks/Task.h"
#include "lib/zanth/ui/PopupUI.h"

namespace engine {
class Text;
class World;
}  // namespace engine
namespace lib::zanth::UI::Button {
class UIButton;
}

namespace nGame::nUI {

class PopupWin : public lib::zanth::UI::BaseUI::PopupUI<PopupWin> {
public:
    engine::Text* txtLevelCompleted = nullptr;
    lib::zanth::UI::Button::UIButton* btnCompleted = nullptr;
    int reward = 10;
    int multiple = 1;
    bool isStop = false;

    // Opens itself when the round is won.
    void Start() override;
    void SShow() override;
    void OnclickCompleted();
    engine::Task NextLevel();

    static PopupWin* Build(engine::World& world, engine::Node* canvasNode);
};

}  // namespace nGame::nUI
