#pragma once
// A cheap value handle to one tween of a TweenManager (the manager and the tween's number). The tween
// may be gone at any time (completed and auto-killed, killed, or its target died); from then on every
// call on the handle does nothing and the queries report an inactive tween.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;
class Tween;

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenManager* manager, uint64_t tweenId) : _manager(manager), _tweenId(tweenId) {}

    TweenHandle& SetEase(Ease e);
    // Wait before the first play; start values are read when it has passed.
    TweenHandle& SetDelay(float seconds);
    // Number of plays; -1 plays forever (and never completes).
    TweenHandle& SetLoops(int loops, LoopType t = LoopType::Restart);
    // true: real time, unaffected by the time scale.
    TweenHandle& SetUpdate(bool independentUpdate);
    TweenHandle& SetId(std::string id);
    // false keeps the tween after it completes, so it can be restarted.
    TweenHandle& SetAutoKill(bool autoKill);
    // true: the end value is an offset from the start value.
    TweenHandle& SetRelative(bool relative);
    TweenHandle& OnComplete(std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void()> fn);
    TweenHandle& OnKill(std::function<void()> fn);

    // complete=true first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Back to the start value, playing; includeDelay waits the delay again.
    void Restart(bool includeDelay = true);
    // Jumps to the end value and completes (no effect on infinite loops).
    void Complete();
    // Back to the start value, paused, delay included.
    void Rewind();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Length of one play in seconds, without delay or loops.
    float Duration() const;
    const std::string& Id() const;

    uint64_t GetTweenId() const { return _tweenId; }
    bool operator==(const TweenHandle& o) const { return _manager == o._manager && _tweenId == o._tweenId; }

private:
    Tween* Live() const;

    TweenManager* _manager = nullptr;
    uint64_t _tweenId = 0;
};

}  // namespace engine
