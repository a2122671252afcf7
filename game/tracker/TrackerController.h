#pragma once
// Turns event records into analytics events without per-event code: it reads a record's properties in
// declaration order, drops the empty ones and those reading exactly "NONE", and sends the first value as
// the event name and the rest as (name, text) parameters. It also sets user properties and sends the
// milestone events to analytics and, under their tokens, to attribution.
//
// Nothing is sent until the analytics SDK's dependency check has answered "available". That answer comes
// on a worker thread and only sets the ready flag; a failed answer is logged once from the main thread.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/sdk/IAnalyticsSdk.h"
#include "engine/sdk/IAttributionSdk.h"
#include "game/tracker/AdjustEvents.h"

namespace Analytics {

class TrackerController : public engine::Component {
public:
    static constexpr const char* NONE = "NONE";

    // The world's registered tracker; without one, the first tracker found in its scenes (then registered).
    static TrackerController* Instance(engine::World& world);

    // Called before the node goes live.
    void Configure(std::shared_ptr<engine::sdk::IAnalyticsSdk> analytics,
                   std::shared_ptr<engine::sdk::IAttributionSdk> attribution, AdjustEvents adjustEvents);

    bool enableLog = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    template <class T>
    void LogEvent(const T* eventType);
    template <class T>
    void SetUserProperties(const T* eventType);
    void LogEventML(const std::string& eventName);
    std::string GetEventKey(const std::string& eventName) const { return _adjustEvents.Get(eventName); }

    bool IsReady() const { return _answer->firebaseIsReady.load(); }

private:
    // Written by the dependency check's worker thread, read on the main thread.
    struct DependencyAnswer {
        std::atomic<bool> firebaseIsReady{false};
        std::atomic<int> failedStatus{-1};
    };

    void SendCollected();
    void SetUserProperty(const std::optional<std::string>& name, const std::optional<std::string>& value);

    std::shared_ptr<engine::sdk::IAnalyticsSdk> _analytics;
    std::shared_ptr<engine::sdk::IAttributionSdk> _attribution;
    AdjustEvents _adjustEvents;
    std::shared_ptr<DependencyAnswer> _answer = std::make_shared<DependencyAnswer>();
    bool _failureLogged = false;
    bool _duplicate = false;

    std::vector<std::string_view> propertyInfo;
    std::vector<std::string> parameterName;
    std::vector<std::string> parameterValue;
    std::optional<std::string> stringCache;
};

template <class T>
void TrackerController::LogEvent(const T* eventType) {
    if (!eventType || !IsReady() || _duplicate) return;
    propertyInfo.clear();
    parameterName.clear();
    parameterValue.clear();
    for (const auto& property : T::Properties()) {
        propertyInfo.push_back(property.name);
        stringCache = property.get(*eventType);
        if (!stringCache || stringCache->empty() || *stringCache == NONE) continue;
        parameterName.emplace_back(property.name);
        parameterValue.push_back(*stringCache);
    }
    SendCollected();
}

template <class T>
void TrackerController::SetUserProperties(const T* eventType) {
    if (!eventType || !IsReady() || _duplicate) return;
    const auto& properties = T::Properties();
    if (properties.size() < 2) return;
    SetUserProperty(properties[0].get(*eventType), properties[1].get(*eventType));
}

}  // namespace Analytics
