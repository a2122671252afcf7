#pragma once
// The back key during play (Escape on a desktop): it closes the topmost popup that has a close, and
// with no popup up it opens the pause menu. A platform overlay (an ad, the consent form) keeps it.
#include <functional>

#include "engine/core/Component.h"

namespace lib::zanth::UI::BaseUI {
class PopupBase;
}

namespace nGame::nUI {

class PopupPauseMenu;

class BackKey : public engine::Component {
public:
    // Builds the pause menu; wired by the game's setup, which knows its canvas and the settings.
    std::function<PopupPauseMenu*()> makeMenu;

    void Update() override;
    // The pause menu, made on first use.
    PopupPauseMenu* Menu();
    // What one press does now.
    void Press();
    // The shown popup drawn on top, or null.
    lib::zanth::UI::BaseUI::PopupBase* TopmostShown();
};

}  // namespace nGame::nUI
