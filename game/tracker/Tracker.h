#pragma once
// The tracker's entry point. Each call goes to the world's registered TrackerController; with none
// registered the call is dropped (analytics must never stop the game).
#include "game/tracker/DefineEventStruct.h"
#include "game/tracker/DefineUserPropertiesStruct.h"
#include "game/tracker/TrackerController.h"

namespace Analytics {

class Tracker {
public:
    Tracker() = delete;

    template <class T>
    static void LogEvent(engine::World& world, const T& eventType) {
        if (auto* t = TrackerController::Instance(world)) t->LogEvent(&eventType);
    }
    template <class T>
    static void SetUserProperties(engine::World& world, const T& eventType) {
        if (auto* t = TrackerController::Instance(world)) t->SetUserProperties(&eventType);
    }
    static void LogEventML(engine::World& world, ML_EVENT_TYPE eventName);
};

}  // namespace Analytics
