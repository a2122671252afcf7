#pragma once
// One tween's settings and progress, owned by the TweenManager; code outside the module holds a
// TweenHandle instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

class Tween {
public:
    uint64_t number = 0;
    Weak<Object> target;
    bool hasTarget = false;
    std::unique_ptr<TweenDriver> driver;

    // settings
    std::string id;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool independent = false;
    bool autoKill = true;
    bool relative = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onKill;

    // progress
    bool playing = true;
    bool started = false;  // start values read
    bool delayDone = false;
    bool complete = false;
    bool killed = false;
    double delayElapsed = 0;
    double position = 0;  // seconds into the current play
    int playsDone = 0;
    long startFrame = -1;  // the frame it was started in; it first moves in the frame after

    bool Infinite() const { return loops < 0; }
};

}  // namespace engine
