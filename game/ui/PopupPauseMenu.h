#pragma once
// The pause menu the back key opens during play: resume, the settings, or leave the game. It pauses the
// board like every popup.
#include <functional>

#include "lib/zanth/ui/PopupUI.h"

namespace engine {
class World;
class Node;
}  // namespace engine

namespace nGame::nUI {

class PopupPauseMenu : public lib::zanth::UI::BaseUI::PopupUI<PopupPauseMenu> {
public:
    // Opens the settings; wired by the game's setup. Without it the settings button is hidden.
    std::function<void()> openSettings;
    engine::Node* btnResume = nullptr;
    engine::Node* btnSettings = nullptr;
    engine::Node* btnQuit = nullptr;
    engine::Node* card = nullptr;

    void SShow() override;
    void OnClickResume() { HHide(); }
    // The menu gives way to the settings; closing them goes back to the game.
    void OnClickSettings();
    void OnClickQuit();

    static PopupPauseMenu* Build(engine::World& world, engine::Node* canvasNode);
};

}  // namespace nGame::nUI
