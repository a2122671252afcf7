#pragma once
// Easing curves and loop kinds of tweens. Every curve maps 0 to 0 and 1 to 1; the back and elastic
// ones overshoot in between.
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};

// Restart: every play runs start -> end. Yoyo: every other play runs back. Incremental: every play
// continues from where the last one ended.
enum class LoopType { Restart, Yoyo, Incremental };

// The eased fraction for a linear fraction t in [0, 1]; exactly 0 at 0 and 1 at 1.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
