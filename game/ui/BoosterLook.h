#pragma once
// The look of one booster button: locked (with "LEVEL n") until the shown level reaches the unlock
// level, then the add badge while the stock is empty or the count badge with the stock. Refreshed when
// the button starts and whenever its stock is written while it is enabled.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Text;
}

namespace nGame::nUI {

enum class BoosterType { Drill, Hammer, ExtraBox };

class BoosterLook : public engine::Component {
public:
    BoosterType type = BoosterType::Drill;
    int levelUnlock = 1;
    engine::Node* goUnlock = nullptr;
    engine::Node* goLock = nullptr;
    engine::Node* goItemAdd = nullptr;
    engine::Node* goItemCount = nullptr;
    engine::Text* txtItemTotal = nullptr;
    engine::Text* txtLockLevel = nullptr;

    void Start() override { Refresh(); }
    void OnEnable() override;
    void OnDisable() override;
    // The stored stock of this button's booster.
    int GetItemCount() const;
    void Refresh();

private:
    engine::Event<>::Token _subscription = 0;
};

}  // namespace nGame::nUI
