#pragma once
// Example controller that switches between panels and can go back along the panels it came from. A
// switch hides the current panel and shows the next one once that hide has completed. It can also switch
// all UI input off and on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "lib/zanth/ui/PanelUI.h"

namespace lib::zanth::UI::BaseUI::Example {

class UIController : public engine::Component {
public:
    engine::Weak<PanelUI> currentUI;

    // No-op when newUI is already current; otherwise the current panel goes on the back stack.
    void SwitchState(PanelUI* newUI);
    // Shows `to` at once when `from` is empty, else after `from` has finished hiding (and after every
    // later completed hide of `from`, until something replaces that callback).
    void TransactionState(PanelUI* from, PanelUI* to);
    // Returns to the most recently left panel; no-op with an empty stack.
    void BackToLastState();
    void EnableTouch();
    void DisableTouch();
    // The stack from the most recently pushed panel to the oldest.
    std::vector<PanelUI*> saveLastStatesIns() const;

private:
    std::vector<engine::Weak<PanelUI>> _saveLastStates;  // back is the top
};

// Empty sample panels for the example controller.
class UISample1 : public PanelUI {};
class UISample2 : public PanelUI {};
class UISample3 : public PanelUI {};

}  // namespace lib::zanth::UI::BaseUI::Example
