/*
 * Holds one SDL rumble device and plays vibrations on it. Vibrate works without Open too: then
 * just the event is fired.
 */
#include "engine/services/Haptics.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

Haptics::~Haptics() {
    Close();
}

bool Haptics::Open() {
    if (_device) return true;
    // A search that found no device leaves the subsystem up, so a later Open just scans again.
    if (!_subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
        _subsystem = true;
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            _device = h;
            return true;
        }
        SDL_HapticClose(h);
    }
    return false;
}

void Haptics::Close() {
    // The device is closed before its subsystem; the resets make a second Close do nothing.
    if (_device) SDL_HapticClose(_device);
    _device = nullptr;
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    _subsystem = false;
}

void Haptics::Vibrate(float strength, int milliseconds) {
    if (!_enabled || strength <= 0 || milliseconds <= 0) return;
    // A strength of 1.7 is played and reported as 1.
    strength = std::min(strength, 1.0f);
    if (_device) SDL_HapticRumblePlay(_device, strength, static_cast<Uint32>(milliseconds));
    onVibrate.Invoke(strength, milliseconds);
}

}  // namespace engine
