#pragma once
// The developer popup (developer mode only): jump to any level, win the current level, add boosters and
// coins. Its keys work whenever it is in the scene, shown or not: W opens the win popup, H adds 99 of
// each booster.
#include <optional>
#include <string>

#include "lib/zanth/ui/PopupUI.h"

namespace engine {
class InputField;
class World;
}  // namespace engine

namespace nGame::nUI {

class PopupCheat : public lib::zanth::UI::BaseUI::PopupUI<PopupCheat> {
public:
    static constexpr int kBoosterGift = 99;
    static constexpr int kCoinGift = 10000;

    engine::InputField* inputLevel = nullptr;

    void Update() override;
    void OnClickCheat() { SShow(); }
    void OnClickClose() { HHide(); }
    // Starts the typed level at once; the stored progress is not changed. Anything but a level number
    // does nothing.
    void OnClickGoLevel();
    void OnClickWinLevel();
    void OnClickCheatBooster();
    void OnClickCheatCoin();

    // The level number in text: whole decimal digits, 1 or more.
    static std::optional<int> ParseLevel(const std::string& text);

    // The popup, and the DEV button that opens it on the HUD's canvas.
    static PopupCheat* Build(engine::World& world, engine::Node* canvasNode, engine::Node* hudCanvasNode);
};

}  // namespace nGame::nUI
