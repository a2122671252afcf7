/*
 * Produces a voice's raw samples one at a time. Noise and crackle draw on a seeded integer
 * generator, while the pitched waves advance a phase by frequency over sample rate and read the
 * wave there, with optional frequency modulation and a detuned second copy. The voice is held by
 * reference, so it must outlive the oscillator.
 */
#include "tools/synth/Oscillator.h"

#include <cmath>

namespace synth {

namespace {

constexpr float kTwoPi = 6.28318531f;

// Rounds off the jump of a square or saw wave over one sample so it does not alias into a buzz.
float PolyBlep(float t, float dt) {
    // Runs from -1 at the jump to 0 one step later. Added to a square's 1 at phase 0 it gives 0,
    // the middle of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// The phases are never wrapped, so they are kept in double to hold their fraction as they grow.
float Frac(double x) {
    return static_cast<float>(x - std::floor(x));
}

}  // namespace

Oscillator::Oscillator(const Voice& voice, float rate, uint32_t seed)
    : _voice(voice), _rate(rate), _state(seed ? seed : 1), _burstFade(std::exp(-1.0f / (0.0015f * rate))) {
    if (!voice.partials.empty()) {
        _partialSum = 0;
        for (float a : voice.partials) _partialSum += a;
        // Levels that are all zero would otherwise divide by zero in Wave.
        if (_partialSum <= 0) _partialSum = 1;
    }
}

float Oscillator::Noise() {
    _state = _state * 1664525u + 1013904223u;
    // The top 24 bits divided by 2^23 give 0 up to just under 2, so the result lies in [-1, 1).
    return static_cast<float>(_state >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

float Oscillator::Wave(float phase, float step) const {
    switch (_voice.wave) {
        case Wave::Sine:
            if (_voice.partials.empty()) return std::sin(kTwoPi * phase);
            {
                float y = 0;
                for (size_t k = 0; k < _voice.partials.size(); ++k) {
                    // Partials above the hearing range only fold back as noise.
                    if (step * static_cast<float>(k + 1) > 0.45f) break;
                    y += _voice.partials[k] * std::sin(kTwoPi * Frac(phase * static_cast<double>(k + 1)));
                }
                return y / _partialSum;
            }
        case Wave::Triangle:
            return 1 - 4 * std::fabs(Frac(phase + 0.25) - 0.5f);
        case Wave::Square: {
            float y = phase < 0.5f ? 1.0f : -1.0f;
            y += PolyBlep(phase, step);
            y -= PolyBlep(Frac(phase + 0.5), step);
            return y * 0.7f;
        }
        case Wave::Saw:
            return (2 * phase - 1 - PolyBlep(phase, step)) * 0.7f;
        default:
            return 0;
    }
}

float Oscillator::Next(float hz, float fmIndex) {
    if (_voice.wave == Wave::Noise) return Noise();
    if (_voice.wave == Wave::Crackle) {
        // On average density bursts start per second, each at a level from 0.3 to 1. The draws
        // share one generator, so their order fixes the output.
        if ((Noise() + 1) * 0.5f < _voice.density / _rate) _burst = 0.3f + 0.35f * (Noise() + 1);
        const float y = Noise() * _burst;
        _burst *= _burstFade;
        return y;
    }
    const float step = hz / _rate;
    float y;
    if (_voice.fmRatio > 0) {
        y = std::sin(kTwoPi * Frac(_phase) + fmIndex * std::sin(kTwoPi * Frac(_modPhase)));
        _modPhase += static_cast<double>(step * _voice.fmRatio);
    } else {
        y = Wave(Frac(_phase), step);
    }
    _phase += step;
    if (_voice.detuneCents > 0) {
        // 100 cents is one semitone, a factor of about 1.0595; halving the sum keeps the level in
        // range.
        const float step2 = step * std::pow(2.0f, _voice.detuneCents / 1200.0f);
        y = 0.5f * (y + Wave(Frac(_detunePhase), step2));
        _detunePhase += step2;
    }
    return y;
}

}  // namespace synth
