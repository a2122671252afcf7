#pragma once
// What a tween moves: reads its start value when the tween starts, writes the value for an eased
// fraction, and writes the exact final value. Internal to the tween module.
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Reads the start value (once, when the tween first starts).
    virtual void Capture(bool relative) = 0;
    // Writes start + change * (loopOffset + eased).
    virtual void Apply(float eased, int loopOffset) = 0;
    // Writes the exact final value: the start value when atStart, else the end (for incremental
    // loops the end of play number `plays`).
    virtual void ApplyFinal(bool atStart, int plays, bool incremental) = 0;
};

namespace tweenmath {
inline float Add(float a, float b) {
    return a + b;
}
inline float Sub(float a, float b) {
    return a - b;
}
inline float Mul(float a, float s) {
    return a * s;
}
inline Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
inline Vec3 Sub(Vec3 a, Vec3 b) {
    return a - b;
}
inline Vec3 Mul(Vec3 a, float s) {
    return a * s;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color Mul(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}
// Angle difference folded into (-180, 180].
inline float ShortestDelta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
}  // namespace tweenmath

// A value read and written through two functions. For angles (shortest), each axis turns the short way
// and the last write is the angle asked for, not its unwrapped equivalent.
template <class T>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<T()> get, std::function<void(T)> set, T end, bool shortest = false)
        : _get(std::move(get)), _set(std::move(set)), _endArg(end), _shortest(shortest) {}

    void Capture(bool relative) override {
        using namespace tweenmath;
        _start = _get ? _get() : T{};
        _end = relative ? Add(_start, _endArg) : _endArg;
        _change = Sub(_end, _start);
        if constexpr (std::is_same_v<T, Vec3>) {
            if (_shortest && !relative)
                _change = {ShortestDelta(_start.x, _end.x), ShortestDelta(_start.y, _end.y),
                           ShortestDelta(_start.z, _end.z)};
        }
    }
    void Apply(float eased, int loopOffset) override {
        using namespace tweenmath;
        if (_set) _set(Add(_start, Mul(_change, static_cast<float>(loopOffset) + eased)));
    }
    void ApplyFinal(bool atStart, int plays, bool incremental) override {
        using namespace tweenmath;
        if (!_set) return;
        if (atStart)
            _set(_start);
        else if (incremental)
            _set(Add(_start, Mul(_change, static_cast<float>(plays))));
        else
            _set(_end);
    }

private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _endArg;
    bool _shortest;
    T _start{};
    T _end{};
    T _change{};
};

}  // namespace engine
