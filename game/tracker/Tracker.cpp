/*
 * Converts a milestone constant to its name and passes it to the controller.
 */
#include "game/tracker/Tracker.h"

namespace Analytics {

void Tracker::LogEventML(engine::World& world, ML_EVENT_TYPE eventName) {
    if (auto* t = TrackerController::Instance(world)) t->LogEventML(EnumText(eventName));
}

}  // namespace Analytics
