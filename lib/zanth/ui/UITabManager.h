#pragma once
// Switches content groups by tab: exactly one tab is selected after start (the first), and selecting a
// tab shows its marker and contents, hides every other tab's, and raises its event (again if it was
// already selected).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "lib/zanth/ui/UIButtonTab.h"

namespace lib::zanth::UI::Tab {

class UITabManager : public engine::Component {
public:
    struct Tab {
        std::string tabId;
        UIButtonTab* uiButton = nullptr;
        std::vector<engine::Node*> tabContents;
        engine::Event<> onClick;
    };
    std::vector<Tab> tabs;

    void Awake() override;
    // Needs at least one tab; with none it logs an error and selects nothing.
    void Start() override;
    void ClickTab(UIButtonTab* uiButton);
};

}  // namespace lib::zanth::UI::Tab
