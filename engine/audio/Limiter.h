#pragma once
// A peak limiter for the final mix: the channels are mixed with headroom (so their sum rarely reaches
// full scale, where the mixer would clip it), then this brings the level back up and holds every peak
// under the ceiling. The gain drops at once when a peak would pass the ceiling and recovers over the
// release time, so a loud moment is turned down smoothly instead of clipped.
#include <cstddef>
#include <cstdint>

namespace engine {

class Limiter {
public:
    // makeup: gain applied to the mix (the inverse of the headroom); ceiling: the highest sample level
    // (0..1 of full scale); release: seconds to recover most of the way after a peak.
    Limiter(float makeup, float ceiling, float releaseSeconds, int sampleRate);
    // Interleaved samples, `frames` frames of `channels` samples each, in place: 16- or 32-bit integers,
    // or floats with full scale at 1 (the formats a sound device may open in).
    void Process(int16_t* samples, size_t frames, int channels);
    void Process(int32_t* samples, size_t frames, int channels);
    void Process(float* samples, size_t frames, int channels);
    float Gain() const { return _gain; }

private:
    template <class T>
    void Run(T* samples, size_t frames, int channels, float full);
    float _makeup, _ceiling, _releaseStep;
    float _gain = 1;
};

}  // namespace engine
