// The limiter on the final mix: it makes up the channels' headroom, never lets a sample past its
// ceiling, and recovers after a loud moment instead of staying turned down.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <type_traits>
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

// A device may open in floats or 32-bit integers, with any number of channels: the same limits hold.
template <class T>
double LimitedPeak(float level, int channels, double full) {
    engine::Limiter limiter(2.0f, 0.97f, 0.15f, kRate);
    std::vector<T> s(static_cast<size_t>(0.5 * kRate) * static_cast<size_t>(channels));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<T>(level * (std::is_integral_v<T> ? full - 1 : full) *
                              std::sin(static_cast<double>(i / channels) * 2 * M_PI * 440 / kRate));
    limiter.Process(s.data(), s.size() / static_cast<size_t>(channels), channels);
    double peak = 0;
    for (T v : s) peak = std::max(peak, std::fabs(static_cast<double>(v)) / full);
    return peak;
}

TEST(Limiter, HoldsTheSameLimitsInEveryDeviceFormat) {
    for (const float in : {0.25f, 1.0f}) {
        const double out = in < 0.5f ? 0.5 : 0.97;
        EXPECT_NEAR(LimitedPeak<float>(in, 1, 1.0), out, 0.01) << "float mono, in " << in;
        EXPECT_NEAR(LimitedPeak<float>(in, 2, 1.0), out, 0.01) << "float stereo, in " << in;
        EXPECT_NEAR(LimitedPeak<int32_t>(in, 6, 2147483648.0), out, 0.01)
            << "32-bit, six channels, in " << in;
        EXPECT_NEAR(LimitedPeak<int16_t>(in, 1, 32768.0), out, 0.01) << "16-bit mono, in " << in;
    }
}

}  // namespace
