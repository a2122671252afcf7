/*
 * Fits a centred viewport to the surface, with sizes kept at 1 or more for the division.
 */
#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {

void Screen::Resize(int w, int h) {
    width = std::max(1, w);
    height = std::max(1, h);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float target = std::clamp(aspect, kMinAspect, kMaxAspect);
    float vw = static_cast<float>(width), vh = static_cast<float>(height);
    // At 1000 by 1000 the width becomes 750 and x becomes 125.
    if (aspect > target)
        vw = vh * target;
    else if (aspect < target)
        vh = vw / target;
    viewport = {(static_cast<float>(width) - vw) * 0.5f, (static_cast<float>(height) - vh) * 0.5f, vw, vh};
}

}  // namespace engine
