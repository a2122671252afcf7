#pragma once
// Turns its node about the local forward axis at a steady speed, one physics step at a time (a
// spinning gear, a sparkle). Off until StartRotate or canRotate.
#include "engine/core/Component.h"

namespace lib::zanth::Tool {

class Rotater : public engine::Component {
public:
    float rps = 1;  // turns per second; negative turns clockwise
    bool canRotate = false;

    void StartRotate() { canRotate = true; }
    void StopRotate() { canRotate = false; }
    void SetSpeed(float turnsPerSecond) { rps = turnsPerSecond; }

    void FixedUpdate() override;
};

}  // namespace lib::zanth::Tool
