/*
 * Records effect sounds and haptic buzzes from a harness world, so tests can check their order,
 * number and timing. Entries are added as the events fire, starting from construction, so a test
 * builds it after the steps it wants left out.
 */
#pragma once
// What a player of a test world would hear and feel: every effect with its frame, and the buzzes.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/services/Services.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {

struct Heard {
    std::vector<std::pair<long, std::string>> all;
    int buzzes = 0;

    // The handlers keep the addresses of this object and of the harness, so it must not be copied
    // or moved in use, and must outlive any further stepping.
    explicit Heard(GameHarness& g) {
        g.World().GetAudio().onEffectPlayed.Subscribe(
            [this, &g](const std::string& n) { all.emplace_back(g.Frame(), n); });
        g.World().GetServices().GetHaptics().onVibrate.Subscribe([this](float, int) { ++buzzes; });
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& [f, n] : all) out.push_back(n);
        return out;
    }
    int Count(const std::string& name) const {
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [&](const auto& e) { return e.second == name; }));
    }
    // Gives the first frame when a sound repeats, and -1 when it was not heard.
    long FrameOf(const std::string& name) const {
        for (const auto& [f, n] : all)
            if (n == name) return f;
        return -1;
    }
};

}  // namespace pinfall::test
