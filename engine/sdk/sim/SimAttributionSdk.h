#pragma once
// The local attribution stand-in: ad revenue records and milestone events go to attribution.jsonl.
#include <memory>

#include "engine/sdk/IAttributionSdk.h"
#include "engine/sdk/sim/JsonlRecorder.h"

namespace engine::sdk {

class SimAttributionSdk final : public IAttributionSdk {
public:
    explicit SimAttributionSdk(std::shared_ptr<JsonlRecorder> recorder) : _recorder(std::move(recorder)) {}

    void TrackAdRevenue(const AdRevenueRecord& r) override;
    void TrackEvent(const std::string& token) override;

    JsonlRecorder& Recorder() { return *_recorder; }

private:
    std::shared_ptr<JsonlRecorder> _recorder;
};

}  // namespace engine::sdk
