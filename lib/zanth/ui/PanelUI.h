#pragma once
// A screen panel: its visible content is its node's first child, shown and hidden with the tween groups
// "show" and "hide". The panel's own node stays active; only the content switches.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "lib/zanth/ui/UITweenManager2.h"

namespace lib::zanth::UI::BaseUI {

class PanelUI : public engine::Component {
public:
    static constexpr const char* SHOW_TWEEN_ID = "show";
    static constexpr const char* HIDE_TWEEN_ID = "hide";

    engine::Node* panelGroup = nullptr;
    Tween::UITweenManager2 tmShow;
    Tween::UITweenManager2 tmHide;
    std::function<void()> onShowDoneFixedTransition, onShow, onShowDone;
    std::function<void()> onHideDoneFixedTransision, onHide, onHideDone;
    // Hooks shared by every panel of one world.
    static std::function<void()>& onPanelShow(engine::World& world) {
        return world.Slot<PanelHooks>().onPanelShow;
    }
    static std::function<void()>& onPanelHide(engine::World& world) {
        return world.Slot<PanelHooks>().onPanelHide;
    }

    void Awake() override { InitTween(); }
    virtual void SShow();
    virtual void HHide();
    virtual void OnShowDone();
    virtual void OnHideDone();
    void InitTween();
    void EnablePanel();
    void DisablePanel();
    bool IsShow() const { return _isShow; }

private:
    struct PanelHooks {
        std::function<void()> onPanelShow, onPanelHide;
    };
    bool _isShow = false;
};

}  // namespace lib::zanth::UI::BaseUI
