#include "game/tracker/Tracker.h"

namespace Analytics {

void Tracker::LogEventML(ML_EVENT_TYPE eventName) {
    if (auto* t = TrackerController::Instance()) t->LogEventML(EnumText(eventName));
}

}  // namespace Analytics
