/*
 * Turns two key presses into ad requests on the world's AdsManager and shows the outcome as
 * toasts; without a manager the keys do nothing.
 */
#include "game/ads/AdsDebugKeys.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/ads/AdsManager.h"

namespace nGame::nAds {

void AdsDebugKeys::Update() {
    auto& input = GetWorld().GetInput();
    AdsManager* ads = AdsManager::Instance(GetWorld());
    if (!ads) return;
    if (input.GetKeyDown(engine::KeyCode::I)) {
        // Below the start level ShowInterstitial returns without running its callback, so this
        // check gives the key an answer.
        if (!ads->CheckConditionShowInter()) {
            ads->ShowMessage("Interstitials start at level " +
                             std::to_string(AdsManager::kInterstitialFromLevel));
        } else {
            ads->ShowInterstitial([ads] { ads->ShowMessage("Interstitial done"); }, "Win", false);
        }
    }
    if (input.GetKeyDown(engine::KeyCode::R) && ads->CheckConditionShowReward()) {
        ads->ShowRewardVideo([ads] { ads->ShowMessage("Reward granted"); }, nullptr, "WinCoin");
    }
}

}  // namespace nGame::nAds
