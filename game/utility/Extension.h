#pragma once
// The game's own tween helper for fill bars.
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
}

namespace nGame::nUtility {

struct Extension {
    // Tweens the image's fill amount from where it is to endValue (clamped to 0..1); the image is the
    // tween's target, so tweens can be stopped by target.
    static engine::TweenHandle TweenFillAmount(engine::Image* target, float endValue, float duration);
};

}  // namespace nGame::nUtility
