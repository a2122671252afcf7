#pragma once
// Everything a graphic needs to draw itself: the device, the map from canvas space to surface pixels,
// the canvas scale factor, the alpha of the canvas groups above it and the real time (for blinking).
#include <cstdint>

#include "engine/core/Affine2.h"

namespace engine {

class RenderDevice;

struct UIDrawContext {
    RenderDevice& device;
    Affine2 canvasToScreen;
    float scaleFactor = 1;
    float alpha = 1;
    double realTime = 0;
    uint64_t pass = 0;  // which UI draw this is: graphics note what they drew in it
};

}  // namespace engine
