#pragma once
// A sound as its recipe describes it: a length, a loudness and a few voices (an oscillator or noise
// shaped by an envelope, a pitch glide, a filter sweep and some wobble). Pieces of music are written as
// note lines for an instrument and become voices too (see NoteLine).
#include <string>
#include <vector>

namespace synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise, Crackle };
enum class FilterType { None, LowPass, HighPass, BandPass };

// A value that glides exponentially from `from` to `to` over a voice.
struct Sweep {
    float from = 0;
    float to = 0;
    float At(float u) const;  // u in 0..1
};

// Raised-cosine attack, a hold at full level, then a release shaped by `curve` (1 linear, higher faster).
struct Envelope {
    float attack = 0.005f;
    float hold = 0;
    float release = 0.1f;
    float curve = 2;
    float Length() const { return attack + hold + release; }
    float Level(float t) const;
};

struct Voice {
    Wave wave = Wave::Sine;
    Sweep pitch{440, 440};        // Hz
    std::vector<float> partials;  // amplitudes of harmonics 1, 2, ... (sine waves only; empty: one sine)
    float fmRatio = 0;            // frequency modulation: modulator = ratio x pitch
    float fmIndex = 0;
    float fmDecay = 0;  // seconds for the index to fall by e; 0 keeps it
    float start = 0;    // seconds into the sound
    Envelope env;
    float gain = 1;
    FilterType filter = FilterType::None;
    Sweep cutoff{1000, 1000};    // Hz
    float resonance = 0.7f;      // filter Q
    float tremoloRate = 0;       // Hz
    float tremoloDepth = 0;      // 0..1
    float tremoloSharpness = 1;  // higher: shorter pulses (a ratchet)
    float vibratoRate = 0;
    float vibratoCents = 0;
    float detuneCents = 0;  // a second copy this far above (chorus)
    float density = 200;    // crackle bursts per second
};

struct Sound {
    std::string name;
    int rate = 44100;
    float seconds = 0.2f;  // the file's length (a loop's period)
    float peak = 0.7f;     // the loudest sample after rendering
    bool loop = false;     // tails wrap round to the start so the file repeats without a seam
    float echoDelay = 0;   // seconds
    float echoFeedback = 0;
    float echoMix = 0;
    float reverb = 0;  // wet share of a small room
    std::vector<Voice> voices;
};

// Reads every sound of a recipe file. False with a message naming the sound and the field when the text
// is not a valid recipe.
bool ParseRecipes(const std::string& text, std::vector<Sound>& out, std::string& error);

}  // namespace synth
