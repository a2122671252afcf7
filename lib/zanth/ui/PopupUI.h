#pragma once
// A panel that is the single registered instance of its class and pauses the board while shown. The
// pause flag is one boolean: hiding any popup unpauses the board.
#include <functional>

#include "engine/core/World.h"
#include "lib/zanth/ui/PanelUI.h"

namespace lib::zanth::UI::BaseUI {

// The board's pause flag, wired by the game (the library knows nothing of the board).
struct PopupPause {
    static inline std::function<void(bool)> set;
};

template <class T>
class PopupUI : public PanelUI {
public:
    static T* gInstance() { return _instance.Get(); }

    void Awake() override {
        PanelUI::Awake();
        if (_instance) {
            GetWorld().Destroy(GetNode());
            return;
        }
        _instance = static_cast<T*>(this);
    }
    void SShow() override {
        PanelUI::SShow();
        if (PopupPause::set) PopupPause::set(true);
    }
    void HHide() override {
        PanelUI::HHide();
        if (PopupPause::set) PopupPause::set(false);
    }

private:
    static inline engine::Weak<T> _instance;
};

}  // namespace lib::zanth::UI::BaseUI
