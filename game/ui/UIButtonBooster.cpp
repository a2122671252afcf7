/*
 * Keeps a booster button in step with its stored stock and turns a press into a toast, the buy
 * popup or one use of the booster. Start and OnEnable subscribe to the stock, OnDisable lets go,
 * and SetButtonBooster derives the look anew from the stock and the played level. OnClickBooster
 * leaves the booster's effect to UIIngame and takes one from the stock afterwards. That write goes
 * through the same stored value the subscription listens to.
 */
#include "game/ui/UIButtonBooster.h"

#include "engine/i18n/Tr.h"
#include "engine/ui/Text.h"
#include "game/controller/GameManager.h"
#include "game/controller/PersistentData.h"
#include "game/ui/PopupBuyBooster.h"
#include "game/ui/UIIngame.h"
#include "lib/zanth/extension/IntExtension.h"

namespace nGame::nUI {

using nController::PersistentData;

// The result is a reference to the stored value itself, so callers can read it, subscribe to it
// and write the new stock through it.
lib::zanth::PersistentDataObject::PrefValue<int>& UIButtonBooster::StockOf(engine::World& world,
                                                                           TypeBooster type) {
    switch (type) {
        case TypeBooster::Hammer:
            return PersistentData::CountBoosterHammer(world);
        case TypeBooster::ExtraBox:
            return PersistentData::CountBoosterExtraBox(world);
        case TypeBooster::Drill:
            break;
    }
    return PersistentData::CountBoosterDrill(world);
}

std::string UIButtonBooster::LockedText(const engine::World& world, int level) {
    return engine::Tr(world, "Unlocks at LEVEL {}", level);
}

// The checks run from lock to stock to price. A locked hammer answers false even with stock or
// coins, and coins count only when the stock is empty. Having exactly the price is enough, and
// without a buy popup in the world an empty stock means false.
bool UIButtonBooster::CanGetHammer(engine::World& world) {
    if (nController::GameManager::PlayedLevel(world) <
        UIIngame::kBoosterUnlockLevels[static_cast<int>(TypeBooster::Hammer)])
        return false;
    if (StockOf(world, TypeBooster::Hammer).Value() > 0) return true;
    const auto* shop = PopupBuyBooster::gInstance(world);
    return shop &&
           PersistentData::Coin(world).Value() >= shop->boosterCost[static_cast<size_t>(TypeBooster::Hammer)];
}

void UIButtonBooster::Start() {
    // The handler holds a weak reference, so a press delivered after the button is gone does
    // nothing.
    engine::Weak<UIButtonBooster> self(this);
    onClick.Subscribe([self] {
        if (auto* b = self.Get()) b->OnClickBooster();
    });
    // Its booster is authored after the component is added, so the first subscription waits for now.
    _started = true;
    SubscribeStock();
    SetButtonBooster();
}

void UIButtonBooster::OnEnable() {
    // An enable that comes before Start must not subscribe, as typeBooster may still hold its
    // default and the button would follow the drill's stock.
    if (_started) SubscribeStock();
}

void UIButtonBooster::SubscribeStock() {
    // A token of 0 means not subscribed. Start and OnEnable can both get here, and this check
    // keeps a single subscription.
    if (_subscription) return;
    engine::Weak<UIButtonBooster> self(this);
    _subscription = StockOf(GetWorld(), typeBooster).onValueChange.Subscribe([self] {
        if (auto* b = self.Get(); b && b->IsActiveAndEnabled()) b->OnValueChange();
    });
}

void UIButtonBooster::OnDisable() {
    // Unsubscribes from the stock that typeBooster names now, so the type must not change while a
    // subscription is held. Clearing the token lets the next OnEnable subscribe again.
    if (_subscription) StockOf(GetWorld(), typeBooster).onValueChange.Unsubscribe(_subscription);
    _subscription = 0;
}

int UIButtonBooster::GetItemCount() const {
    switch (typeBooster) {
        case TypeBooster::Drill:
        case TypeBooster::Hammer:
        case TypeBooster::ExtraBox:
            return StockOf(GetWorld(), typeBooster).Value();
    }
    return 0;
}

bool UIButtonBooster::IsUnlocked() const {
    // The unlock level itself counts: with levelUnlock 10, level 9 is locked and level 10 is open.
    return nController::GameManager::PlayedLevel(GetWorld()) >= levelUnlock;
}

void UIButtonBooster::SetButtonBooster() {
    const int n = GetItemCount();
    const bool unlocked = IsUnlocked();
    if (goUnlock) goUnlock->SetActive(unlocked);
    if (goLock) goLock->SetActive(!unlocked);
    if (goItemAdd) goItemAdd->SetActive(n <= 0);
    if (goItemCount) goItemCount->SetActive(n > 0);
    if (txtItemTotal) txtItemTotal->text = std::to_string(n);
    if (txtLockLevel) txtLockLevel->text = engine::Tr(GetWorld(), "LEVEL {}", levelUnlock);
}

void UIButtonBooster::OnValueChange() {
    if (txtItemTotal) txtItemTotal->text = std::to_string(GetItemCount());
    SetButtonBooster();
}

void UIButtonBooster::OnClickBooster() {
    nController::GameManager* gm = nController::GameManager::Instance(GetWorld());
    // A locked button neither sells nor uses a booster; it says when it opens.
    if (!IsUnlocked()) {
        if (gm) gm->ShowText(LockedText(GetWorld(), levelUnlock));
        return;
    }
    UIIngame* hud = UIIngame::Instance(GetWorld());
    if (!hud || !UIIngame::BoostersAccepted(GetWorld())) return;
    // An empty stock ends the press at the shop. Nothing is used, and the player has to press
    // again after buying.
    if (GetItemCount() <= 0) {
        if (auto* popup = PopupBuyBooster::gInstance(GetWorld())) popup->Show(typeBooster);
        return;
    }
    switch (typeBooster) {
        case TypeBooster::ExtraBox:
            // With no waiting box there is nothing to open: refused, and it costs nothing.
            if (!UIIngame::HasBoxToOpen(GetWorld())) {
                if (gm) gm->ShowText(UIIngame::kNoBoxToOpenText);
                return;
            }
            hud->OnClickBoosterExtraBox();
            break;
        case TypeBooster::Hammer:
            hud->OnClickBoosterHammer();
            break;
        case TypeBooster::Drill:
            hud->OnClickBoosterBonusHole();
            break;
        // A value outside the enumeration leaves before the stock is touched, because StockOf
        // would answer with the drill's stock.
        default:
            SetButtonBooster();
            return;
    }
    auto& stock = StockOf(GetWorld(), typeBooster);
    // Reached only when a booster was started, so refused presses cost nothing. A stock of 1
    // becomes 0, and the refresh below swaps the count badge for the add badge.
    stock.Value(lib::zanth::Extension::IntExtension::AddSaturated(stock.Value(), -1));
    SetButtonBooster();
}

}  // namespace nGame::nUI
