/*
 * Adds reverberation one sample at a time through delay lines that keep their contents between
 * calls, so samples must arrive in order and each separate sound needs a new Room.
 */
#include "tools/synth/Room.h"

namespace synth {

namespace {
constexpr float kFeedback = 0.8f;
constexpr float kDamp = 0.3f;
}  // namespace

Room::Room(int rate) {
    const float scale = static_cast<float>(rate) / 44100.0f;
    // Scaling keeps the delays equal in seconds at any rate: 1116 becomes 559 slots at 22050 Hz.
    // The added slot keeps a line from being empty.
    const auto length = [scale](int d) { return static_cast<size_t>(static_cast<float>(d) * scale) + 1; };
    for (int d : {1116, 1188, 1277, 1356}) {
        Comb c;
        c.line.assign(length(d), 0.0f);
        _combs.push_back(std::move(c));
    }
    for (int d : {556, 441}) {
        AllPass a;
        a.line.assign(length(d), 0.0f);
        _allPasses.push_back(std::move(a));
    }
}

float Room::Process(float x) {
    float out = 0;
    for (Comb& c : _combs) {
        const float y = c.line[c.at];
        // Smoothing inside the feedback loop makes high tones die away sooner.
        c.store = y * (1 - kDamp) + c.store * kDamp;
        c.line[c.at] = x + c.store * kFeedback;
        c.at = (c.at + 1) % c.line.size();
        out += y;
    }
    out *= 0.25f;
    for (AllPass& a : _allPasses) {
        const float b = a.line[a.at];
        a.line[a.at] = out + b * 0.5f;
        a.at = (a.at + 1) % a.line.size();
        out = b - out;
    }
    return out;
}

}  // namespace synth
