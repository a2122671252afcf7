#pragma once
// Shown when a level is lost: it names the cause and offers to retry (the same level again). Continuing
// for coins and giving up come with the coin and heart screens.
#include <vector>

#include "lib/zanth/ui/PopupUI.h"

namespace engine {
class Text;
class World;
}  // namespace engine
namespace lib::zanth::UI::Button {
class UIButton;
}

namespace nGame::nUI {

class PopupLose : public lib::zanth::UI::BaseUI::PopupUI<PopupLose> {
public:
    engine::Text* txtContent = nullptr;
    std::vector<engine::Node*> arIcons;
    engine::Text* txtCost = nullptr;
    int loseID = 0;
    int cost = 0;

    // Opens itself when the round is lost.
    void Start() override;
    // Loses the round for loseID (the popup then opens for it); nothing when the round is already over.
    void Show(int loseID);
    void OnClickRetry();
    static const char* TextFor(int loseID);
    static int CostFor(int loseID);

    static PopupLose* Build(engine::World& world, engine::Node* canvasNode);

private:
    void Display(int loseID);
};

}  // namespace nGame::nUI
