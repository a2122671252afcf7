/*
 * Ties a booster button to its stored stock: OnEnable subscribes to the stock chosen by type, its
 * change event runs Refresh, and OnDisable unsubscribes. The type must stay the same while the
 * button is enabled, or the token would be handed to another stock's event.
 */
#include "game/ui/BoosterLook.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/controller/PersistentData.h"

namespace nGame::nUI {

using nController::PersistentData;

namespace {
PersistentData::Pref<int>& StockOf(engine::World& world, BoosterType type) {
    switch (type) {
        case BoosterType::Hammer:
            return PersistentData::CountBoosterHammer(world);
        case BoosterType::ExtraBox:
            return PersistentData::CountBoosterExtraBox(world);
        case BoosterType::Drill:
            break;
    }
    // Drill and any value outside the enumeration end here, so a reference is always returned.
    return PersistentData::CountBoosterDrill(world);
}
}  // namespace

void BoosterLook::OnEnable() {
    engine::Weak<BoosterLook> self(this);
    _subscription = StockOf(GetWorld(), type).onValueChange.Subscribe([self] {
        if (auto* b = self.Get(); b && b->IsActiveAndEnabled()) b->Refresh();
    });
}

void BoosterLook::OnDisable() {
    if (_subscription) StockOf(GetWorld(), type).onValueChange.Unsubscribe(_subscription);
    _subscription = 0;
}

int BoosterLook::GetItemCount() const {
    return StockOf(GetWorld(), type).Value();
}

void BoosterLook::Refresh() {
    // The stored level counts from zero: with levelUnlock 5, a stored 3 is shown as 4 and stays
    // locked, while a stored 4 unlocks.
    const int shown = PersistentData::PlayingLevel(GetWorld()).Value() + 1;
    const int n = GetItemCount();
    const bool unlocked = shown >= levelUnlock;
    if (goUnlock) goUnlock->SetActive(unlocked);
    if (goLock) goLock->SetActive(!unlocked);
    if (goItemAdd) goItemAdd->SetActive(n <= 0);
    if (goItemCount) goItemCount->SetActive(n > 0);
    if (txtItemTotal) txtItemTotal->text = std::to_string(n);
    if (txtLockLevel) txtLockLevel->text = "LEVEL " + std::to_string(levelUnlock);
}

}  // namespace nGame::nUI
