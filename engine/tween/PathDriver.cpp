/*
 * Plays a path of offsets around a start value: Capture reads the start and builds the points,
 * Apply writes a place along them, and ApplyFinal restores the start.
 */
#include "engine/tween/PathDriver.h"

#include <cmath>

namespace engine {

PathDriver::PathDriver(std::function<Vec3()> get, std::function<void(Vec3)> set, Builder build, bool snapping)
    : _get(std::move(get)), _set(std::move(set)), _build(std::move(build)), _snapping(snapping) {}

void PathDriver::Capture(bool /*relative*/) {
    _start = _get ? _get() : Vec3{};
    _points.clear();
    // A zero offset at each end, so even without a builder there is one segment.
    _points.push_back({});
    if (_build)
        for (const Vec3& p : _build()) _points.push_back(p);
    _points.push_back({});
}

void PathDriver::Apply(float eased, int /*loopOffset*/) {
    // Capture must have run, or the point count is zero and this wraps around.
    const size_t segments = _points.size() - 1;
    const float f = Clamp01(eased) * static_cast<float>(segments);
    size_t i = static_cast<size_t>(f);
    // With 4 segments, 0.6 gives f = 2.4: segment 2, 0.4 along. At 1, f is 4, so segment 3 is used
    // with local 1.
    if (i >= segments) i = segments - 1;
    const float local = f - static_cast<float>(i);
    Write(_start + Lerp(_points[i], _points[i + 1], local));
}

void PathDriver::ApplyFinal(bool, int, bool) {
    // Bypasses snapping, so a fractional start value comes back exactly.
    if (_set) _set(_start);
}

void PathDriver::Write(Vec3 v) {
    if (!_set) return;
    if (_snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    _set(v);
}

}  // namespace engine
