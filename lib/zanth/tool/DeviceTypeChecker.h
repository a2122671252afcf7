#pragma once
// Tells a tablet from a phone by the screen's diagonal and shape: long screens (2:1 and longer) and
// small ones (6.5 inches or less) are phones.
#include "engine/core/Screen.h"

namespace engine {
class World;
}

namespace lib::zanth::Tool {

enum class ENUM_Device_Type { Tablet = 0, Phone = 1 };

struct DeviceTypeChecker {
    bool isTablet = false;  // kept for designers; the rule below does not read it

    static constexpr float kMaxPhoneInches = 6.5f;
    // sqrt((width / dpi)^2 + (height / dpi)^2); 0 when the screen does not report its density.
    static float DeviceDiagonalSizeInInches(const engine::Screen& screen);
    static ENUM_Device_Type GetDeviceType(const engine::Screen& screen);
    // The type of the world's screen.
    static ENUM_Device_Type GetDeviceType(engine::World& world);
};

}  // namespace lib::zanth::Tool
