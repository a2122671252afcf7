/*
 * Keeps the latest toast and the volume; a toast expires by comparison when it is asked for, not
 * by a timer.
 */
#include "engine/services/Services.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

const UtcClock& Services::GetClock() const {
    return _world.GetClock();
}

void Services::ShowToast(const std::string& text, double seconds) {
    _toast = {text, _world.GetTime().GetRealtimeSinceStartup(), seconds};
    _hasToast = true;
    _history.push_back(text);
}

const Toast* Services::GetVisibleToast() const {
    if (!_hasToast) return nullptr;
    // Shown at 10 for 2 seconds, it is still visible at 12 and gone after that.
    if (_world.GetTime().GetRealtimeSinceStartup() - _toast.shownAtRealTime > _toast.seconds) return nullptr;
    return &_toast;
}

void Services::SetAudioVolume(float v) {
    _volume = std::clamp(v, 0.0f, 1.0f);
    onAudioVolumeChanged.Invoke(_volume);
}

}  // namespace engine
