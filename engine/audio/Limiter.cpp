/*
 * Scales interleaved audio in place, frame by frame, with a gain that falls at once and recovers
 * gradually. The three Process overloads differ only in sample type and full-scale value, and
 * share one template. The gain carries over between calls, so successive buffers of one stream
 * should go through the same object in order.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {

// The step closes a fixed share of the remaining gap per frame: 0.15 s at 44100 Hz is 6615 frames,
// after which about 37% of the gap is left. The lower bound of 1 avoids dividing by zero.
Limiter::Limiter(float makeup, float ceiling, float releaseSeconds, int sampleRate)
    : _makeup(makeup),
      _ceiling(std::clamp(ceiling, 0.01f, 1.0f)),
      _releaseStep(1 - std::exp(-1.0f / std::max(1.0f, releaseSeconds *
                                                           static_cast<float>(std::max(1, sampleRate))))) {}

template <class T>
void Limiter::Run(T* samples, size_t frames, int channels, float full) {
    if (!samples || channels <= 0) return;
    // Integers stop one step short of full scale; floats may reach it.
    const float top = std::is_integral_v<T> ? static_cast<float>(std::numeric_limits<T>::max()) : full;
    for (size_t f = 0; f < frames; ++f) {
        T* frame = samples + f * static_cast<size_t>(channels);
        float peak = 0;
        // The loudest channel sets one gain for the whole frame, which keeps the balance between
        // channels.
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, std::fabs(static_cast<float>(frame[c]) / full));
        peak *= _makeup;
        // The frame's own gain: instant down to what keeps it under the ceiling, slow back up.
        const float needed = peak > _ceiling ? _ceiling / peak : 1.0f;
        // With makeup 2 and ceiling 0.97, a sample at 0.6 gives peak 1.2 and needed 0.808, so it
        // leaves at 0.6 * 0.808 * 2 = 0.97.
        _gain = needed < _gain ? needed : _gain + (needed - _gain) * _releaseStep;
        const float g = std::min(_gain, needed) * _makeup;
        for (int c = 0; c < channels; ++c) {
            const float v = std::clamp(static_cast<float>(frame[c]) * g, -full, top);
            // The largest 32-bit integer rounds up to 2147483648 as a float, so the limit is
            // applied again in 64-bit integers before the cast.
            if constexpr (std::is_integral_v<T>)
                frame[c] = static_cast<T>(std::clamp(std::llround(v),
                                                     static_cast<long long>(std::numeric_limits<T>::min()),
                                                     static_cast<long long>(std::numeric_limits<T>::max())));
            else
                frame[c] = v;
        }
    }
}

void Limiter::Process(int16_t* samples, size_t frames, int channels) {
    Run(samples, frames, channels, 32768.0f);
}

void Limiter::Process(int32_t* samples, size_t frames, int channels) {
    Run(samples, frames, channels, 2147483648.0f);
}

void Limiter::Process(float* samples, size_t frames, int channels) {
    Run(samples, frames, channels, 1.0f);
}

}  // namespace engine
