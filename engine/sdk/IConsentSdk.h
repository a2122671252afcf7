#pragma once
// The consent SDK: refreshes what is known about the player's consent, shows its form when the rules
// require one, and then says whether ads may be requested. Answers arrive on the main thread.
#include <functional>
#include <optional>
#include <string>

namespace engine::sdk {

struct ConsentError {
    int code = 0;
    std::string message;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

class IConsentSdk {
public:
    using Callback = std::function<void(const std::optional<ConsentError>&)>;
    virtual ~IConsentSdk() = default;

    // Calls back once with no error when the consent information is up to date.
    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Callback onUpdated) = 0;
    // Shows the form if the player still has to answer; calls back once when it is done.
    virtual void LoadAndShowConsentFormIfRequired(Callback onDismissed) = 0;
    virtual bool CanRequestAds() const = 0;
};

}  // namespace engine::sdk
