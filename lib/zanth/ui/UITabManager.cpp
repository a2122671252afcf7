/*
 * Routes tab button clicks to ClickTab, which compares button pointers in one pass over the tabs;
 * Start selects the first tab through the same path.
 */
#include "lib/zanth/ui/UITabManager.h"

#include "engine/core/World.h"

namespace lib::zanth::UI::Tab {

void UITabManager::Awake() {
    // A button may outlive the manager, so the callback holds it weakly.
    engine::Weak<UITabManager> self(this);
    for (auto& tab : tabs)
        if (tab.uiButton)
            tab.uiButton->onClick = [self](UIButtonTab* b) {
                if (auto* m = self.Get()) m->ClickTab(b);
            };
}

void UITabManager::Start() {
    if (tabs.empty()) {
        GetWorld().GetLog().Error("UITabManager on '" + GetName() + "' has no tabs");
        return;
    }
    ClickTab(tabs.front().uiButton);
}

void UITabManager::ClickTab(UIButtonTab* uiButton) {
    for (auto& tab : tabs) {
        const bool selected = tab.uiButton == uiButton;
        if (tab.uiButton) tab.uiButton->ActiveButton(selected);
        for (engine::Node* n : tab.tabContents)
            if (n) n->SetActive(selected);
        // Raised inside the pass: with three tabs, listeners of the second run before the third is
        // updated.
        if (selected) tab.onClick.Invoke();
    }
}

}  // namespace lib::zanth::UI::Tab
