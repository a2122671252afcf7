/*
 * Filters one sample through two integrators whose states carry over to the next call, so samples
 * must arrive in order, and returns the low, high or band output.
 */
#include "tools/synth/Filter.h"

#include <algorithm>
#include <cmath>

namespace synth {

float Filter::Process(float x, float cutoffHz, float rate) {
    // Keeps the tangent's argument below pi/2, where it would blow up.
    const float fc = std::min(cutoffHz, 0.45f * rate);
    const float g = std::tan(3.14159265f * fc / rate);
    const float a1 = 1 / (1 + g * (g + _k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = x - _ic2;
    const float v1 = a1 * _ic1 + a2 * v3;
    const float v2 = _ic2 + a2 * _ic1 + a3 * v3;
    _ic1 = 2 * v1 - _ic1;
    _ic2 = 2 * v2 - _ic2;
    switch (_mode) {
        case Mode::Low:
            return v2;
        case Mode::High:
            return x - _k * v1 - v2;
        case Mode::Band:
            return v1;
    }
    return v2;
}

}  // namespace synth
