#pragma once
// Settles the player's consent with the consent SDK and then starts the ad manager. Consent errors are
// logged and count as settled; a flow that ends with ads not allowed leaves ads off for this run.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/sdk/IConsentSdk.h"

namespace nGame::nAds {

class GDPRScript : public engine::Component {
public:
    static constexpr double kInitDelay = 1.0;

    // Called before the node goes live; the flow starts `delay` seconds after start-up.
    void Configure(std::shared_ptr<engine::sdk::IConsentSdk> consent, double delay = kInitDelay) {
        _consent = std::move(consent);
        _delay = delay;
    }

    void Start() override;
    void DelayInit();

private:
    engine::Task CoDelayInit();
    void OnConsentInfoUpdated(const std::optional<engine::sdk::ConsentError>& error);
    void OnConsentComplete();

    std::shared_ptr<engine::sdk::IConsentSdk> _consent;
    double _delay = kInitDelay;
    const void* _consentForm = nullptr;  // the consent SDK's form object; the flow never needs it
};

}  // namespace nGame::nAds
