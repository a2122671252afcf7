#pragma once
// Shown when no heart is left: the board behind it stays loaded. It counts down to the next hearts and
// offers a full refill for coins or one heart for a video. It has no close of its own; once the
// countdown has given hearts back it offers to play on instead, so the player is never stuck on it.
#include "lib/zanth/ui/PopupUI.h"

namespace engine {
class Text;
class World;
}  // namespace engine
namespace lib::zanth::UI::Button {
class UIButton;
}

namespace nGame::nUI {

class PopupOutLive : public lib::zanth::UI::BaseUI::PopupUI<PopupOutLive> {
public:
    engine::Text* txtTimeCounter = nullptr;
    engine::Text* txtContent = nullptr;
    engine::Node* goOffers = nullptr;  // the refill and free-heart buttons
    lib::zanth::UI::Button::UIButton* btnRefill = nullptr;
    lib::zanth::UI::Button::UIButton* btnFreeLive = nullptr;
    lib::zanth::UI::Button::UIButton* btnPlay = nullptr;

    void Update() override;
    // 250 coins for a full stock; with fewer coins nothing happens.
    void OnClickRefill();
    // One heart for a rewarded video at placement "Heart".
    void OnClickFreeLive();
    // Offered once hearts are back: the level starts again.
    void OnClickPlay();

    static PopupOutLive* Build(engine::World& world, engine::Node* canvasNode);

private:
    void Leave();
};

}  // namespace nGame::nUI
