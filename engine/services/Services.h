#pragma once
// Platform services the game asks about: the device, network reachability, the UTC clock, a short toast
// message, the game's audio volume and vibration.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/Haptics.h"
#include "engine/time/UtcClock.h"

namespace engine {

class World;

struct DeviceInfo {
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 420;
    std::string uniqueId = "pinfall-device";
    std::string model = "desktop";
};

struct Toast {
    std::string text;
    double shownAtRealTime = 0;
    double seconds = 2.0;
};

class Services {
public:
    explicit Services(World& world) : _world(world) {}

    const DeviceInfo& GetDevice() const { return _device; }
    void SetDevice(DeviceInfo d) { _device = std::move(d); }

    bool IsNetworkReachable() const { return _reachable; }
    void SetNetworkReachable(bool r) { _reachable = r; }

    const UtcClock& GetClock() const;

    // A short platform message near the bottom of the screen; a new one replaces the old.
    void ShowToast(const std::string& text, double seconds = 2.0);
    const Toast* GetVisibleToast() const;
    const std::vector<std::string>& GetToastHistory() const { return _history; }

    float GetAudioVolume() const { return _volume; }
    void SetAudioVolume(float v);
    Event<float> onAudioVolumeChanged;

    Haptics& GetHaptics() { return _haptics; }

    // The player asked to leave (the pause popup's quit): the window closes after this frame.
    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }

private:
    World& _world;
    DeviceInfo _device;
    bool _reachable = true;
    Toast _toast;
    bool _hasToast = false;
    std::vector<std::string> _history;
    float _volume = 1.0f;
    Haptics _haptics;
    bool _quitRequested = false;
};

}  // namespace engine
