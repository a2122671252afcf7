#pragma once
// One authored animation: a length, a loop flag, an optional pose function that sets a node (and its
// children) as they look at a time, and named events at clip times. Built once, then shared read-only
// (std::shared_ptr<const AnimationClip>) by every animator that plays it.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

struct AnimationEvent {
    float time = 0;
    std::string name;
};

class AnimationClip {
public:
    using Sampler = std::function<void(Node& node, float time)>;

    AnimationClip(std::string name, float length, bool loop = false);

    // Builder steps; events stay ordered by time (equal times in the order added).
    AnimationClip& SetSampler(Sampler sample);
    AnimationClip& AddEvent(float time, std::string name);
    // For a clip whose sampler alone writes what it poses: once it has ended, sampling its end again
    // would write the same values, so an animator that sampled it there samples it no more.
    AnimationClip& SetHeldAtEnd(bool held) {
        _heldAtEnd = held;
        return *this;
    }
    bool IsHeldAtEnd() const { return _heldAtEnd && !_loop; }

    const std::string& GetName() const { return _name; }
    float GetLength() const { return _length; }
    bool IsLooping() const { return _loop; }
    bool HasSampler() const { return static_cast<bool>(_sample); }
    const std::vector<AnimationEvent>& GetEvents() const { return _events; }
    // Poses the node at a clip time (no-op without a sampler).
    void Sample(Node& node, float time) const;

private:
    std::string _name;
    float _length;
    bool _loop;
    bool _heldAtEnd = false;
    Sampler _sample;
    std::vector<AnimationEvent> _events;
};

}  // namespace engine
