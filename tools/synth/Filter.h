#pragma once
// A state-variable filter whose cutoff may move every sample (a sweep) without zipper noise.
namespace synth {

class Filter {
public:
    enum class Mode { Low, High, Band };
    Filter(Mode mode, float resonance) : _mode(mode), _k(1.0f / resonance) {}

    float Process(float x, float cutoffHz, float rate);

private:
    Mode _mode;
    float _k;
    float _ic1 = 0;
    float _ic2 = 0;
};

}  // namespace synth
