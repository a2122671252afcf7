#pragma once
// What the back key (Escape, a phone's back button) does on a popup that has a close: put on the popup's
// node. A shown popup without one ignores the key: its player has a choice to make.
#include <functional>

#include "engine/core/Component.h"

namespace nGame::nUI {

class PopupBack : public engine::Component {
public:
    std::function<void()> onBack;

    static PopupBack* Add(engine::Node* popupNode, std::function<void()> onBack);
};

}  // namespace nGame::nUI
