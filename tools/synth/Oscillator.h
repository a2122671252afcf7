#pragma once
// One voice's sound source: a wave read at a running phase, or noise from a seeded generator so every
// build renders the same bytes.
#include <cstdint>
#include <vector>

#include "tools/synth/Recipe.h"

namespace synth {

class Oscillator {
public:
    Oscillator(const Voice& voice, float rate, uint32_t seed);

    // The next sample at frequency hz; fmIndex is the modulation depth at this moment.
    float Next(float hz, float fmIndex);

private:
    float Wave(float phase, float step) const;
    float Noise();

    const Voice& _voice;
    float _rate;
    uint32_t _state;
    double _phase = 0;
    double _detunePhase = 0;
    double _modPhase = 0;
    float _burst = 0;
    float _burstFade;
    float _partialSum = 1;
};

}  // namespace synth
