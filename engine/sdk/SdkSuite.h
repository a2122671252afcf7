#pragma once
// The five outside SDKs the game talks to, as one bundle handed to the game's ad and tracker code.
#include <memory>

#include "engine/sdk/IAnalyticsSdk.h"
#include "engine/sdk/IAttributionSdk.h"
#include "engine/sdk/IConsentSdk.h"
#include "engine/sdk/IHeaderBiddingSdk.h"
#include "engine/sdk/IMediationSdk.h"

namespace engine::sdk {

struct SdkSuite {
    std::shared_ptr<IConsentSdk> consent;
    std::shared_ptr<IMediationSdk> mediation;
    std::shared_ptr<IHeaderBiddingSdk> headerBidding;
    std::shared_ptr<IAnalyticsSdk> analytics;
    std::shared_ptr<IAttributionSdk> attribution;

    bool IsComplete() const { return consent && mediation && headerBidding && analytics && attribution; }
};

}  // namespace engine::sdk
