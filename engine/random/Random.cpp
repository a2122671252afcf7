#include "engine/random/Random.h"

#include <cmath>

namespace engine {

namespace {
// Our own mapping from bits to ranges: std distributions differ between library versions, and a
// seeded run must repeat on every machine.
double Unit(std::mt19937_64& g) {
    return static_cast<double>(g() >> 11) * (1.0 / 9007199254740992.0);
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw uniform for any span.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t v;
    do {
        v = _gen();
    } while (v >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(v % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * Unit(_gen));
}

float Random::Value() {
    return static_cast<float>(Unit(_gen));
}

Vec2 Random::InsideUnitCircle() {
    const double r = std::sqrt(Unit(_gen));
    const double a = Unit(_gen) * 2.0 * M_PI;
    return {static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))};
}

Vec2 Random::OnUnitCircle() {
    const double a = Unit(_gen) * 2.0 * M_PI;
    return {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
}

}  // namespace engine
