#pragma once
// Something with a colour that tweens can drive (sprite renderers, UI images and texts, canvas groups).
#include "engine/core/Math.h"

namespace engine {

class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color GetTweenColor() const = 0;
    virtual void SetTweenColor(Color c) = 0;
};

}  // namespace engine
