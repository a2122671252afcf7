/*
 * Mixes a sound's voices into one buffer and finishes it as a whole. Render lets each voice add
 * itself to the buffer, folds a loop's overhang back to the start, adds echo and room, fades the
 * ends of a sound that does not loop and scales to the peak. The order matters: the space effects
 * expect a loop already cut to one period, and scaling comes last because the earlier steps change
 * the loudest sample.
 */
#include "tools/synth/Renderer.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/Filter.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/Room.h"

namespace synth {

namespace {

// Mixing in the voice number gives two noise voices of one sound different seeds. Renaming a sound
// or reordering its voices changes its noise.
uint32_t Seed(const std::string& name, size_t voice) {
    uint32_t h = 2166136261u;  // FNV-1a: the same noise on every build
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h ^ static_cast<uint32_t>(voice * 2654435761u);
}

Filter::Mode ModeOf(FilterType t) {
    if (t == FilterType::HighPass) return Filter::Mode::High;
    if (t == FilterType::BandPass) return Filter::Mode::Band;
    return Filter::Mode::Low;
}

void RenderVoice(const Voice& v, const Sound& s, size_t index, std::vector<float>& out) {
    const float rate = static_cast<float>(s.rate);
    const float length = v.env.Length();
    const size_t first = static_cast<size_t>(std::lround(v.start * rate));
    const size_t count = static_cast<size_t>(std::lround(length * rate));
    Oscillator osc(v, rate, Seed(s.name, index));
    Filter filter(ModeOf(v.filter), v.resonance);
    // Samples past the buffer are dropped, which cuts a voice that outlasts a sound without a
    // loop.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float u = t / length;
        float hz = v.pitch.At(u);
        // 1200 cents make an octave, so 50 cents swing 440 Hz between about 427.5 and 452.9.
        if (v.vibratoCents > 0)
            hz *= std::pow(2.0f, v.vibratoCents / 1200.0f * std::sin(6.2831853f * v.vibratoRate * t));
        const float index = v.fmDecay > 0 ? v.fmIndex * std::exp(-t / v.fmDecay) : v.fmIndex;
        float y = osc.Next(hz, index);
        if (v.filter != FilterType::None) y = filter.Process(y, v.cutoff.At(u), rate);
        float level = v.env.Level(t) * v.gain;
        // The pulse starts at 1 and reaches 0 half a cycle later. A quarter cycle in, sharpness 4
        // gives 0.5^4 = 0.0625, so depth 0.8 leaves a level of 0.25.
        if (v.tremoloDepth > 0) {
            const float pulse =
                std::pow(0.5f + 0.5f * std::cos(6.2831853f * v.tremoloRate * t), v.tremoloSharpness);
            level *= 1 - v.tremoloDepth * (1 - pulse);
        }
        out[first + i] += y * level;
    }
}

// Echo and room run over the sound; a loop runs them over two periods and keeps the second, so the
// tail of the end is already sounding at the start.
void AddSpace(const Sound& s, std::vector<float>& samples) {
    if (s.echoMix <= 0 && s.reverb <= 0) return;
    const size_t n = samples.size();
    std::vector<float> in = samples;
    if (s.loop) in.insert(in.end(), samples.begin(), samples.end());
    // At least one slot, since the line is indexed modulo its length and a sound may have reverb
    // but no echo delay.
    const size_t delay = std::max<size_t>(1, static_cast<size_t>(s.echoDelay * static_cast<float>(s.rate)));
    std::vector<float> echo(delay, 0.0f);
    size_t at = 0;
    Room room(s.rate);
    std::vector<float> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        float y = in[i];
        // Repeats fade by the feedback: mix 0.5 and feedback 0.4 give 0.5, 0.2, 0.08.
        if (s.echoMix > 0) {
            const float wet = echo[at];
            echo[at] = in[i] + wet * s.echoFeedback;
            at = (at + 1) % delay;
            y += wet * s.echoMix;
        }
        if (s.reverb > 0) y = y * (1 - 0.5f * s.reverb) + room.Process(y) * s.reverb;
        out[i] = y;
    }
    samples.assign(out.end() - static_cast<std::ptrdiff_t>(n), out.end());
}

}  // namespace

std::vector<float> Render(const Sound& s) {
    const size_t n = static_cast<size_t>(std::lround(s.seconds * static_cast<float>(s.rate)));
    size_t total = n;
    // The extra sample covers rounding: RenderVoice rounds start and length separately, so 10.5 +
    // 10.5 samples end at 22, not 21.
    if (s.loop)
        for (const Voice& v : s.voices)
            total = std::max(total, static_cast<size_t>(std::lround((v.start + v.env.Length()) *
                                                                    static_cast<float>(s.rate))) +
                                        1);
    std::vector<float> samples(total, 0.0f);
    for (size_t i = 0; i < s.voices.size(); ++i) RenderVoice(s.voices[i], s, i, samples);
    // The modulo lets a tail longer than a period wrap repeatedly: with n = 100, sample 250 lands
    // on 50.
    if (s.loop) {
        // Notes still ringing at the end of the period carry on from its start.
        for (size_t i = n; i < total; ++i) samples[i % n] += samples[i];
        samples.resize(n);
    }
    AddSpace(s, samples);
    // Ends that stop short of silence click: a short fade in and out where the file starts and stops.
    if (!s.loop) {
        // At 44100 Hz the fades take 88 and 529 samples, or the whole sound if it is shorter.
        const size_t in = std::min(n, static_cast<size_t>(0.002f * static_cast<float>(s.rate)));
        const size_t outLen = std::min(n, static_cast<size_t>(0.012f * static_cast<float>(s.rate)));
        for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
        for (size_t i = 0; i < outLen; ++i)
            samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(outLen);
    }
    float peak = 0;
    for (float x : samples) peak = std::max(peak, std::fabs(x));
    // A silent sound stays silent instead of dividing by zero.
    if (peak > 0)
        for (float& x : samples) x *= s.peak / peak;
    return samples;
}

Loudness Measure(const std::vector<float>& samples, int rate) {
    Loudness l;
    if (samples.empty() || rate <= 0) return l;
    // Summed in double so small squares still count in a long sound.
    double sum = 0;
    for (float x : samples) {
        l.peak = std::max(l.peak, std::fabs(x));
        sum += static_cast<double>(x) * x;
    }
    l.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
    l.seconds = static_cast<float>(samples.size()) / static_cast<float>(rate);
    l.edge = std::max(std::fabs(samples.front()), std::fabs(samples.back()));
    return l;
}

}  // namespace synth
