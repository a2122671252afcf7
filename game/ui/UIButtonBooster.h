#pragma once
// A booster button. Locked (with "LEVEL n") until the shown level reaches its unlock level; then it
// shows the add badge while the stock is empty (a press opens the buy popup) or the count badge with
// the stock (a press uses one booster). The look is refreshed when the button starts, after each press
// and on every write to its stock while it is enabled.
#include <string>

#include "engine/core/Event.h"
#include "game/config/TypeBooster.h"
#include "lib/zanth/persistent/PrefValue.h"
#include "lib/zanth/ui/UIButton.h"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace nGame::nUI {

class UIButtonBooster : public lib::zanth::UI::Button::UIButton {
public:
    int levelUnlock = 1;  // the level, as shown to the player, from which the button works
    TypeBooster typeBooster = TypeBooster::Drill;
    engine::Node* goUnlock = nullptr;
    engine::Node* goLock = nullptr;
    engine::Node* goItemAdd = nullptr;
    engine::Node* goItemCount = nullptr;
    engine::Text* txtItemTotal = nullptr;
    engine::Text* txtLockLevel = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetButtonBooster();
    // The stored stock of this button's booster; 0 for a value outside the enumeration.
    int GetItemCount() const;
    bool IsUnlocked() const;
    void OnClickBooster();
    void OnValueChange();

    // The stored stock of a booster (the drill's for a value outside the enumeration).
    static lib::zanth::PersistentDataObject::PrefValue<int>& StockOf(engine::World& world, TypeBooster type);
    // The player could still strike with the hammer: it is unlocked, and in stock or affordable.
    static bool CanGetHammer(engine::World& world);
    // The toast of a press on a locked button.
    static std::string LockedText(const engine::World& world, int levelUnlock);

private:
    void SubscribeStock();
    engine::Event<>::Token _subscription = 0;
    bool _started = false;
};

}  // namespace nGame::nUI
