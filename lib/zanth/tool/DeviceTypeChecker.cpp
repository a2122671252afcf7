#include "lib/zanth/tool/DeviceTypeChecker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace lib::zanth::Tool {

float DeviceTypeChecker::DeviceDiagonalSizeInInches(const engine::Screen& s) {
    // An unknown density would make every screen endlessly large, so a tablet; call it unknown instead.
    if (!(s.dpi > 0)) return 0;
    const float w = static_cast<float>(s.width) / s.dpi, h = static_cast<float>(s.height) / s.dpi;
    return std::sqrt(w * w + h * h);
}

ENUM_Device_Type DeviceTypeChecker::GetDeviceType(const engine::Screen& s) {
    const int longer = std::max(s.width, s.height), shorter = std::max(1, std::min(s.width, s.height));
    const int ratio = longer / shorter;  // whole numbers: 1 for everything below 2:1
    if (DeviceDiagonalSizeInInches(s) <= kMaxPhoneInches || ratio > 1) return ENUM_Device_Type::Phone;
    return ENUM_Device_Type::Tablet;
}

ENUM_Device_Type DeviceTypeChecker::GetDeviceType(engine::World& world) {
    return GetDeviceType(world.GetScreen());
}

}  // namespace lib::zanth::Tool
