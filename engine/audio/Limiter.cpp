#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(float makeup, float ceiling, float releaseSeconds, int sampleRate)
    : _makeup(makeup),
      _ceiling(std::clamp(ceiling, 0.01f, 1.0f)),
      _releaseStep(1 - std::exp(-1.0f / std::max(1.0f, releaseSeconds *
                                                           static_cast<float>(std::max(1, sampleRate))))) {}

void Limiter::Process(int16_t* samples, size_t frames, int channels) {
    if (!samples || channels <= 0) return;
    constexpr float kFull = 32768.0f;
    for (size_t f = 0; f < frames; ++f) {
        int16_t* frame = samples + f * static_cast<size_t>(channels);
        float peak = 0;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, std::fabs(static_cast<float>(frame[c]) / kFull));
        peak *= _makeup;
        // The frame's own gain: instant down to what keeps it under the ceiling, slow back up.
        const float needed = peak > _ceiling ? _ceiling / peak : 1.0f;
        _gain = needed < _gain ? needed : _gain + (needed - _gain) * _releaseStep;
        const float g = std::min(_gain, needed) * _makeup;
        for (int c = 0; c < channels; ++c) {
            const float v = std::clamp(static_cast<float>(frame[c]) * g, -kFull, kFull - 1);
            frame[c] = static_cast<int16_t>(std::lround(v));
        }
    }
}

}  // namespace engine
