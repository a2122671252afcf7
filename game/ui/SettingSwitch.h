#pragma once
// An on/off switch of the settings popup bound to one stored value: a tap flips the value and the look.
#include <functional>

#include "lib/zanth/ui/UIButtonToggle.h"

namespace nGame::nUI {

class SettingSwitch : public lib::zanth::UI::Button::UIButtonToggle {
public:
    std::function<bool()> read;
    std::function<void(bool)> write;

    bool GetCurrentState() override { return read ? read() : false; }
    void InverseState() override {
        if (write) write(!GetCurrentState());
    }
};

}  // namespace nGame::nUI
