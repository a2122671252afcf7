/*
 * Awake multiplies the local scale once if DeviceTypeChecker reports a tablet; a screen of unknown
 * density counts as a phone.
 */
#include "lib/zanth/tool/ScaleOnIpadDevice.h"

#include "lib/zanth/tool/DeviceTypeChecker.h"

namespace lib::zanth::Tool {

void ScaleOnIpadDevice::Awake() {
    if (DeviceTypeChecker::GetDeviceType(GetWorld()) != ENUM_Device_Type::Tablet) return;
    GetNode()->SetLocalScale(GetNode()->GetLocalScale() * scaleRatio);
}

}  // namespace lib::zanth::Tool
