#pragma once
// The engine's one random generator. Seeded once per world, so a headless run with the same
// seed repeats exactly.
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x5EED) : _gen(seed) {}
    void Seed(uint64_t seed) { _gen.seed(seed); }

    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value();
    // A point inside the unit circle, uniform over its area.
    Vec2 InsideUnitCircle();
    // A direction on the unit circle.
    Vec2 OnUnitCircle();
    uint64_t NextU64() { return _gen(); }

private:
    std::mt19937_64 _gen;
};

}  // namespace engine
