#pragma once
// A two-state button: activeGroup shows the "on" look, deactiveGroup the "off" look. A click raises
// onClick with the state before the flip, then flips it. The state itself belongs to the subclass.
#include "lib/zanth/ui/UIButton.h"

namespace lib::zanth::UI::Button {

class UIButtonToggle : public UIButton {
public:
    engine::Node* activeGroup = nullptr;
    engine::Node* deactiveGroup = nullptr;

    void OnEnable() override { UpdateDisplay(); }
    void OnClick() override;
    void UpdateDisplay();
    virtual void InverseState() = 0;
    virtual bool GetCurrentState() = 0;
};

}  // namespace lib::zanth::UI::Button
