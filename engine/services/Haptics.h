#pragma once
// Vibration through SDL's haptic devices: a phone's vibrator, a gamepad's rumble. Where there is none,
// a vibration is asked for and nothing happens, without a word.
#include "engine/core/Event.h"

struct _SDL_Haptic;

namespace engine {

class Haptics {
public:
    Haptics() = default;
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // Takes the first device that can rumble; false when there is none.
    bool Open();
    bool HasDevice() const { return _device != nullptr; }
    void Close();

    // The player's switch: while off, nothing vibrates.
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool IsEnabled() const { return _enabled; }

    // strength 0..1 for milliseconds.
    void Vibrate(float strength, int milliseconds);

    // Every vibration a player would feel now (device or not): strength, milliseconds.
    Event<float, int> onVibrate;

private:
    _SDL_Haptic* _device = nullptr;
    bool _enabled = true;
    bool _subsystem = false;
};

}  // namespace engine
