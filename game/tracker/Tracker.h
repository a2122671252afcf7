#pragma once
// The tracker's static entry point. Each call goes to the registered TrackerController; with none
// registered the call is dropped (analytics must never stop the game).
#include "game/tracker/DefineEventStruct.h"
#include "game/tracker/DefineUserPropertiesStruct.h"
#include "game/tracker/TrackerController.h"

namespace Analytics {

class Tracker {
public:
    Tracker() = delete;

    template <class T>
    static void LogEvent(const T& eventType) {
        if (auto* t = TrackerController::Instance()) t->LogEvent(&eventType);
    }
    template <class T>
    static void SetUserProperties(const T& eventType) {
        if (auto* t = TrackerController::Instance()) t->SetUserProperties(&eventType);
    }
    static void LogEventML(ML_EVENT_TYPE eventName);
};

}  // namespace Analytics
