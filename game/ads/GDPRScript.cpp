/*
 * Runs the consent flow as a chain of callbacks: a delay after start, a consent update, the form
 * if one is required, then the ad manager's Init. An error at either SDK step is logged and moves
 * straight on to Init, while a form that closes without permission ends the chain quietly.
 */
#include "game/ads/GDPRScript.h"

#include "engine/core/World.h"
#include "game/ads/AdsManager.h"

namespace nGame::nAds {

void GDPRScript::Start() {
    if (GetNode()->IsDestroyQueued()) return;
    StartCoroutine(CoDelayInit());
}

engine::Task GDPRScript::CoDelayInit() {
    co_await engine::WaitForSeconds{_delay};
    DelayInit();
}

void GDPRScript::DelayInit() {
    if (!_consent) return;
    // The SDK may answer after this component is gone, so the callback holds it weakly and then
    // does nothing.
    engine::Weak<GDPRScript> self(this);
    _consent->RequestConsentInfoUpdate(engine::sdk::ConsentRequestParameters{},
                                       [self](const std::optional<engine::sdk::ConsentError>& error) {
                                           if (self) self->OnConsentInfoUpdated(error);
                                       });
}

void GDPRScript::OnConsentInfoUpdated(const std::optional<engine::sdk::ConsentError>& error) {
    (void)_consentForm;
    if (error) {
        GetWorld().GetLog().Error(error->message);
        OnConsentComplete();
        return;
    }
    engine::Weak<GDPRScript> self(this);
    _consent->LoadAndShowConsentFormIfRequired(
        [self](const std::optional<engine::sdk::ConsentError>& formError) {
            if (!self) return;
            if (formError) {
                self->GetWorld().GetLog().Error(formError->message);
                self->OnConsentComplete();
            } else if (self->_consent->CanRequestAds()) {
                // Reached without an error, so the SDK's own answer decides; on a no, Init is not
                // called.
                self->OnConsentComplete();
            }
        });
}

void GDPRScript::OnConsentComplete() {
    GetWorld().GetLog().Error("Consent complete, Not Implement: Loading Wait for User Consent");
    if (AdsManager* ads = AdsManager::Instance(GetWorld())) ads->Init();
}

}  // namespace nGame::nAds
