#pragma once
// The offset paths of shakes and punches (start and end points, both zero, are not included).
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Random;

class TweenPaths {
public:
    // vibrato points per second; each direction turns back from the previous one and then strays by up to
    // `randomness` degrees; with fadeOut the strength falls linearly towards zero. Stays in the xy plane.
    static std::vector<Vec3> Shake(Random& random, float duration, float strength, int vibrato,
                                   float randomness, bool fadeOut);
    // vibrato swings per second: towards +punch, back past the start scaled by elasticity, decaying.
    static std::vector<Vec3> Punch(Vec3 punch, float duration, int vibrato, float elasticity);

private:
    static int PointCount(float duration, int vibrato);
};

}  // namespace engine
