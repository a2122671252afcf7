/*
 * Builds lists of offsets around zero for shake and punch motion. Both builders first get the
 * number of points from duration and vibrato, then work out point i from its index, with any fade
 * scaling it by (n - i) / n. The last point of a fading path therefore keeps 1/n of the strength
 * and is not zero.
 */
#include "engine/tween/TweenPaths.h"

#include <algorithm>
#include <cmath>

#include "engine/random/Random.h"

namespace engine {

int TweenPaths::PointCount(float duration, int vibrato) {
    // Negative inputs count as zero; 0.5 s at vibrato 10 gives 5 points, and 0 s still gives 2.
    const float n = std::round(static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.0f));
    return std::clamp(static_cast<int>(n), 2, 10000);
}

std::vector<Vec3> TweenPaths::Shake(Random& random, float duration, float strength, int vibrato,
                                    float randomness, bool fadeOut) {
    const int n = PointCount(duration, vibrato);
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vec3> out;
    out.reserve(static_cast<size_t>(n));
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < n; ++i) {
        // With spread 0 the points alternate between two opposite directions.
        if (i > 0) angle = angle + 180.0f + random.Range(-spread, spread);
        const float s = fadeOut ? strength * static_cast<float>(n - i) / static_cast<float>(n) : strength;
        const float rad = angle * kDeg2Rad;
        out.push_back({std::cos(rad) * s, std::sin(rad) * s, 0.0f});
    }
    return out;
}

std::vector<Vec3> TweenPaths::Punch(Vec3 punch, float duration, int vibrato, float elasticity) {
    const int n = PointCount(duration, vibrato);
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vec3> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float decay = static_cast<float>(n - i) / static_cast<float>(n);
        out.push_back(punch * (decay * (i % 2 == 0 ? 1.0f : -back)));
    }
    return out;
}

}  // namespace engine
