#include "game/ui/UIButtonBooster.h"

#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/controller/PersistentData.h"
#include "game/ui/PopupBuyBooster.h"
#include "game/ui/UIIngame.h"

namespace nGame::nUI {

using nController::PersistentData;

lib::zanth::PersistentDataObject::PrefValue<int>& UIButtonBooster::StockOf(TypeBooster type) {
    switch (type) {
        case TypeBooster::Hammer:
            return PersistentData::CountBoosterHammer();
        case TypeBooster::ExtraBox:
            return PersistentData::CountBoosterExtraBox();
        case TypeBooster::Drill:
            break;
    }
    return PersistentData::CountBoosterDrill();
}

std::string UIButtonBooster::LockedText(int level) {
    return "Unlocks at LEVEL " + std::to_string(level);
}

bool UIButtonBooster::CanGetHammer() {
    const int shown = PersistentData::PlayingLevel().Value() + 1;
    if (shown < UIIngame::kBoosterUnlockLevels[static_cast<int>(TypeBooster::Hammer)]) return false;
    if (StockOf(TypeBooster::Hammer).Value() > 0) return true;
    const auto* shop = PopupBuyBooster::gInstance();
    return shop && PersistentData::Coin().Value() >= shop->boosterCost[static_cast<size_t>(TypeBooster::Hammer)];
}

void UIButtonBooster::Start() {
    engine::Weak<UIButtonBooster> self(this);
    onClick.Subscribe([self] {
        if (auto* b = self.Get()) b->OnClickBooster();
    });
    SetButtonBooster();
}

void UIButtonBooster::OnEnable() {
    engine::Weak<UIButtonBooster> self(this);
    _subscription = StockOf(typeBooster).onValueChange.Subscribe([self] {
        if (auto* b = self.Get(); b && b->IsActiveAndEnabled()) b->OnValueChange();
    });
}

void UIButtonBooster::OnDisable() {
    if (_subscription) StockOf(typeBooster).onValueChange.Unsubscribe(_subscription);
    _subscription = 0;
}

int UIButtonBooster::GetItemCount() const {
    switch (typeBooster) {
        case TypeBooster::Drill:
        case TypeBooster::Hammer:
        case TypeBooster::ExtraBox:
            return StockOf(typeBooster).Value();
    }
    return 0;
}

bool UIButtonBooster::IsUnlocked() const {
    return PersistentData::PlayingLevel().Value() + 1 >= levelUnlock;
}

void UIButtonBooster::SetButtonBooster() {
    const int n = GetItemCount();
    const bool unlocked = IsUnlocked();
    if (goUnlock) goUnlock->SetActive(unlocked);
    if (goLock) goLock->SetActive(!unlocked);
    if (goItemAdd) goItemAdd->SetActive(n <= 0);
    if (goItemCount) goItemCount->SetActive(n > 0);
    if (txtItemTotal) txtItemTotal->text = std::to_string(n);
    if (txtLockLevel) txtLockLevel->text = "LEVEL " + std::to_string(levelUnlock);
}

void UIButtonBooster::OnValueChange() {
    if (txtItemTotal) txtItemTotal->text = std::to_string(GetItemCount());
    SetButtonBooster();
}

void UIButtonBooster::OnClickBooster() {
    GameManager* gm = GameManager::Instance();
    // A locked button neither sells nor uses a booster; it says when it opens.
    if (!IsUnlocked()) {
        if (gm) gm->ShowText(LockedText(levelUnlock));
        return;
    }
    UIIngame* hud = UIIngame::Instance();
    if (!hud || !hud->BoostersAccepted()) return;
    if (GetItemCount() <= 0) {
        if (auto* popup = PopupBuyBooster::gInstance()) popup->Show(typeBooster);
        return;
    }
    switch (typeBooster) {
        case TypeBooster::ExtraBox:
            // With no waiting box there is nothing to open: refused, and it costs nothing.
            if (!hud->HasBoxToOpen()) {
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
        default:
            SetButtonBooster();
            return;
    }
    auto& stock = StockOf(typeBooster);
    stock.Value(stock.Value() - 1);
    SetButtonBooster();
}

}  // namespace nGame::nUI
