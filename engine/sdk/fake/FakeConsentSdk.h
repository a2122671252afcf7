#pragma once
// A consent SDK for tests: it keeps the callbacks it gets, and the test answers them when it likes.
#include <optional>

#include "engine/sdk/IConsentSdk.h"

namespace engine::sdk {

class FakeConsentSdk final : public IConsentSdk {
public:
    bool canRequestAds = true;
    int updateRequests = 0;
    int formRequests = 0;

    void RequestConsentInfoUpdate(const ConsentRequestParameters&, Callback onUpdated) override {
        ++updateRequests;
        _onUpdated = std::move(onUpdated);
    }
    void LoadAndShowConsentFormIfRequired(Callback onDismissed) override {
        ++formRequests;
        _onForm = std::move(onDismissed);
    }
    bool CanRequestAds() const override { return canRequestAds; }

    // Each answers the pending call once; false when there is none.
    bool AnswerUpdate(std::optional<ConsentError> error = std::nullopt) { return Answer(_onUpdated, error); }
    bool AnswerForm(std::optional<ConsentError> error = std::nullopt) { return Answer(_onForm, error); }

private:
    static bool Answer(Callback& slot, const std::optional<ConsentError>& error) {
        if (!slot) return false;
        auto cb = std::move(slot);
        slot = nullptr;
        cb(error);
        return true;
    }
    Callback _onUpdated, _onForm;
};

}  // namespace engine::sdk
