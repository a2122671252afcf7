#pragma once
// A panel that is the single registered instance of its class in its world and pauses the board while
// shown. The pause flag is one boolean: hiding any popup unpauses the board.
#include <functional>

#include "engine/core/World.h"
#include "lib/zanth/singleton/InstanceSlot.h"
#include "lib/zanth/ui/PanelUI.h"

namespace lib::zanth::UI::BaseUI {

// The board's pause flag, wired by the game per world (the library knows nothing of the board).
struct PopupPause {
    std::function<void(bool)> set;

    static std::function<void(bool)>& Of(engine::World& world) { return world.Slot<PopupPause>().set; }
};

// What every popup is, whatever its class: screens that look for the shown popups (the back key) find
// them by this.
class PopupBase : public PanelUI {};

template <class T>
class PopupUI : public PopupBase {
public:
    // The world's registered popup of this class, or null.
    static T* gInstance(engine::World& world) { return InstanceSlot<T>::Get(world); }

    void Awake() override {
        PopupBase::Awake();
        engine::Weak<T>& slot = InstanceSlot<T>::Of(GetWorld());
        if (slot) {
            GetWorld().Destroy(GetNode());
            return;
        }
        slot = static_cast<T*>(this);
    }
    void SShow() override {
        PopupBase::SShow();
        SetPause(true);
    }
    void HHide() override {
        PopupBase::HHide();
        SetPause(false);
    }

private:
    void SetPause(bool paused) {
        if (!HasWorld()) return;
        // A copy: the hook may be rewired while it runs.
        if (auto set = PopupPause::Of(GetWorld())) set(paused);
    }
};

}  // namespace lib::zanth::UI::BaseUI
