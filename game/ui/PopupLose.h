#pragma once
// Shown when a level is lost: it names the cause (0: the holding row is full, 1: a bomb went off, 2: a
// shutter is closed) and offers to continue the same level for coins, which eases the cause, to give up
// (a heart is spent and the level starts again) or to retry (the level starts again for free).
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
    static constexpr int kOutOfSpace = 0;
    static constexpr int kBombExploded = 1;
    static constexpr int kShutterClosed = 2;

    engine::Text* txtContent = nullptr;
    std::vector<engine::Node*> arIcons;
    engine::Text* txtCost = nullptr;
    int loseID = 0;
    int cost = 0;
    engine::Text* txtTitle = nullptr;
    lib::zanth::UI::Button::UIButton* btnKeepPlaying = nullptr;
    lib::zanth::UI::Button::UIButton* btnGiveUp = nullptr;
    lib::zanth::UI::Button::UIButton* btnRetry = nullptr;

    // Opens itself when the round is lost.
    void Start() override;
    // Loses the round for loseID (the popup then opens for it); nothing when the round is already over.
    void Show(int loseID);
    // Pays the cost and eases the cause; with too few coins the popup stays.
    void OnClickKeepPlaying();
    void OnClickGiveUp();
    void OnClickRetry();

    static const char* TextFor(int loseID);
    static const char* TitleFor(int loseID);
    static int CostFor(int loseID);

    static PopupLose* Build(engine::World& world, engine::Node* canvasNode);

private:
    // Two more holding slots cannot be added past the row's limit; paying then would buy nothing.
    bool RowIsAtItsLimit() const;
    void Display(int loseID);
    void Ease();
};

}  // namespace nGame::nUI
