#pragma once
// Turns a recipe into samples (mono, -1..1, the recipe's rate and length).
#include <vector>

#include "tools/synth/Recipe.h"

namespace synth {

std::vector<float> Render(const Sound& sound);

// What a listener would first check of a rendered sound.
struct Loudness {
    float peak = 0;
    float rms = 0;
    float seconds = 0;
    float edge =
        0;  // the larger of the first and the last sample's size: a click where the file starts or stops
};
Loudness Measure(const std::vector<float>& samples, int rate);

}  // namespace synth
