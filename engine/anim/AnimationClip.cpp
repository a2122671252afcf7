/*
 * Builds a clip and poses nodes with it; events are sorted as they are added, so readers can walk
 * them in time order.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

// A negative length becomes 0, which also keeps the clamp range in AddEvent valid.
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name)), _length(length > 0 ? length : 0.0f), _loop(loop) {}

AnimationClip& AnimationClip::SetSampler(Sampler sample) {
    _sample = std::move(sample);
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name) {
    // In a clip of length 1, an event at 1.5 moves to 1.
    const float t = std::clamp(time, 0.0f, _length);
    auto at = std::upper_bound(_events.begin(), _events.end(), t,
                               [](float v, const AnimationEvent& e) { return v < e.time; });
    _events.insert(at, AnimationEvent{t, std::move(name)});
    return *this;
}

void AnimationClip::Sample(Node& node, float time) const {
    if (_sample) _sample(node, time);
}

}  // namespace engine
