/*
 * Keeps one tracker registered per world and passes its events to the analytics and attribution
 * SDKs. Configure has to come before Awake, which sets the user id, and Start, which begins the
 * dependency check. The check's answer comes back through shared atomics that open the sending
 * methods or let Update log a failure. LogEvent gathers a record into two parallel lists, and
 * SendCollected turns them into one SDK call.
 */
#include "game/tracker/TrackerController.h"

#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "lib/zanth/singleton/InstanceSlot.h"

namespace Analytics {

namespace {
// A reference to the world's slot, so callers can assign to it or reset it as well as read it.
engine::Weak<TrackerController>& Registered(engine::World& world) {
    return lib::zanth::InstanceSlot<TrackerController>::Of(world);
}
}  // namespace

// The search also finds a tracker that has not registered itself yet. A null result is not stored,
// so the next call searches again.
TrackerController* TrackerController::Instance(engine::World& world) {
    if (TrackerController* t = Registered(world).Get()) return t;
    TrackerController* found = world.FindObjectOfType<TrackerController>();
    if (found) Registered(world) = found;
    return found;
}

// Either SDK may be null, and its calls are then skipped. Without analytics the dependency check
// never runs, so IsReady stays false and attribution gets nothing either.
void TrackerController::Configure(std::shared_ptr<engine::sdk::IAnalyticsSdk> analytics,
                                  std::shared_ptr<engine::sdk::IAttributionSdk> attribution,
                                  AdjustEvents adjustEvents) {
    _analytics = std::move(analytics);
    _attribution = std::move(attribution);
    _adjustEvents = std::move(adjustEvents);
}

void TrackerController::Awake() {
    if (TrackerController* other = Registered(GetWorld()).Get(); other && other != this) {
        // The tracker registered first wins. The flag keeps this one silent in Start and in the
        // sending methods for as long as it still exists.
        _duplicate = true;
        GetWorld().Destroy(GetNode());
        return;
    }
    Registered(GetWorld()) = this;
    parameterName.clear();
    parameterValue.clear();
    if (_analytics) _analytics->SetUserId(GetWorld().GetServices().GetDevice().uniqueId);
    GetWorld().DontDestroyOnLoad(GetNode());
}

void TrackerController::Start() {
    if (_duplicate) return;
    if (_analytics) {
        // The answer arrives on a worker thread: it may only touch the shared atomics.
        std::shared_ptr<DependencyAnswer> answer = _answer;
        // The callback holds its own share of the answer and not this component, so it can still
        // store a result after the tracker is destroyed.
        _analytics->CheckAndFixDependenciesAsync([answer](engine::sdk::DependencyStatus status) {
            if (status == engine::sdk::DependencyStatus::Available)
                answer->firebaseIsReady.store(true);
            else
                answer->failedStatus.store(static_cast<int>(status));
        });
    }
    if (enableLog)
        GetWorld().GetLog().Warning("Tracker Debug Log is enable, Disable it if this is Final build!");
}

void TrackerController::Update() {
    if (_failureLogged) return;
    const int failed = _answer->failedStatus.load();
    // -1 means no failure has been reported. Available is never stored here, so any value from 0
    // up is a failed status.
    if (failed < 0) return;
    _failureLogged = true;
    GetWorld().GetLog().Error(
        std::string("Could not resolve all Firebase dependencies: ") +
        engine::sdk::DependencyStatusName(static_cast<engine::sdk::DependencyStatus>(failed)));
}

void TrackerController::OnDestroy() {
    // Only the registered tracker clears the slot; a duplicate being destroyed must leave the
    // first one in place.
    if (HasWorld() && Registered(GetWorld()).Get() == this) Registered(GetWorld()).Reset();
}

// Both lists have the same length and order, with index 0 holding the event name. For an ad
// record, "ad_track" becomes the name and action_name=request the first parameter.
void TrackerController::SendCollected() {
    if (parameterValue.empty()) return;
    const std::string eventName = parameterValue[0];
    std::vector<engine::sdk::AnalyticsParameter> parameters;
    std::string shown;
    for (size_t i = 1; i < parameterValue.size(); ++i) {
        parameters.push_back({parameterName[i], parameterValue[i]});
        if (enableLog) {
            // Ad-unit ids are build settings: the debug echo names them but does not print them.
            const bool secret = parameterName[i] == "ad_unit_name";
            shown +=
                (shown.empty() ? "" : ", ") + parameterName[i] + "=" + (secret ? "(set)" : parameterValue[i]);
        }
    }
    if (_analytics) _analytics->LogEvent(eventName, parameters);
    if (enableLog) GetWorld().GetLog().Log("LogEvent: event_Name: " + eventName + " parameters: " + shown);
}

void TrackerController::SetUserProperty(const std::optional<std::string>& name,
                                        const std::optional<std::string>& value) {
    // Missing or empty text is skipped, but "NONE" is not filtered here as it is in LogEvent.
    if (!name || !value || name->empty() || value->empty()) return;
    if (_analytics) _analytics->SetUserProperty(*name, *value);
    if (enableLog) GetWorld().GetLog().Log("Set user_properties: " + *name + " " + *value);
}

void TrackerController::LogEventML(const std::string& eventName) {
    if (!IsReady() || eventName.empty() || _duplicate) return;
    if (_analytics) _analytics->LogEvent(eventName, {});
    // An empty token means none is configured: analytics has then already had the event, and
    // attribution is skipped.
    const std::string token = GetEventKey(eventName);
    if (!token.empty() && _attribution) _attribution->TrackEvent(token);
    if (enableLog) GetWorld().GetLog().Log("LogEvent: event_Name: " + eventName);
}

}  // namespace Analytics
