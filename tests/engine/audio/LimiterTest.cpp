// The limiter on the final mix: it makes up the channels' headroom, never lets a sample past its
// ceiling, and recovers after a loud moment instead of staying turned down.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/Limiter.h"

namespace {

constexpr int kRate = 44100;

// A stereo sine of `level` (0..1 of full scale) lasting `seconds`.
std::vector<int16_t> Sine(float level, double seconds) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * kRate) * 2);
    for (size_t f = 0; f < s.size() / 2; ++f) {
        const auto v =
            static_cast<int16_t>(std::lround(level * 32767 * std::sin(f * 2 * M_PI * 440 / kRate)));
        s[2 * f] = s[2 * f + 1] = v;
    }
    return s;
}

int Peak(const std::vector<int16_t>& s, size_t from = 0) {
    int peak = 0;
    for (size_t i = from; i < s.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

TEST(Limiter, MakesUpQuietMixesAndHoldsLoudOnesUnderTheCeiling) {
    struct Case {
        float in;   // the mixed level, after the channels' headroom of one half
        float out;  // the peak that must come out, of full scale
    };
    const Case cases[] = {
        {0.25f, 0.5f},  // one sound: back at its own level
        {0.45f, 0.9f},  // still under the ceiling: untouched but for the makeup
        {0.9f, 0.97f},  // two loud sounds together: held at the ceiling, not clipped
        {1.0f, 0.97f},  // the mixer's own full scale
    };
    for (const Case& c : cases) {
        engine::Limiter limiter(2.0f, 0.97f, 0.15f, kRate);
        std::vector<int16_t> s = Sine(c.in, 0.5);
        limiter.Process(s.data(), s.size() / 2, 2);
        EXPECT_NEAR(Peak(s) / 32767.0, c.out, 0.01) << "in " << c.in;
        EXPECT_LE(Peak(s), static_cast<int>(0.97f * 32768) + 1) << "in " << c.in;
    }
}

TEST(Limiter, ALoudMomentTurnsTheGainDownOnlyForAWhile) {
    engine::Limiter limiter(2.0f, 0.97f, 0.15f, kRate);
    std::vector<int16_t> loud = Sine(0.9f, 0.2);
    limiter.Process(loud.data(), loud.size() / 2, 2);
    EXPECT_LT(limiter.Gain(), 0.6f);
    // A second of quiet later the quiet sound is back at the full makeup.
    std::vector<int16_t> quiet = Sine(0.25f, 1.0);
    limiter.Process(quiet.data(), quiet.size() / 2, 2);
    EXPECT_GT(limiter.Gain(), 0.99f);
    EXPECT_NEAR(Peak(quiet, quiet.size() / 2) / 32767.0, 0.5, 0.01);
}

}  // namespace
