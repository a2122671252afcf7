/*
 * FixedUpdate adds one step's turn to the local z angle while canRotate is set.
 */
#include "lib/zanth/tool/Rotater.h"

#include "engine/core/World.h"

namespace lib::zanth::Tool {

void Rotater::FixedUpdate() {
    if (!canRotate) return;
    engine::Vec3 e = GetNode()->GetLocalEulerAngles();
    // One turn per second with a 0.02 s step adds 7.2 degrees.
    e.z += rps * 360.0f * GetWorld().GetTime().GetFixedDeltaTime();
    GetNode()->SetLocalEulerAngles(e);
}

}  // namespace lib::zanth::Tool
