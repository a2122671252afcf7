#pragma once
// Developer keys of the windowed game: I asks for an interstitial at placement "Win", R for a rewarded
// video at "WinCoin". The answer shows as a toast, so the ad flow can be watched without a level.
#include "engine/core/Component.h"

namespace nGame::nAds {

class AdsDebugKeys : public engine::Component {
public:
    void Update() override;
};

}  // namespace nGame::nAds
