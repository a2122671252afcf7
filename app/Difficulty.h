#pragma once
// Measured difficulty: simulated players of a few skills (the greedy bot with noise: now and then a tap
// on any free screw instead of its best one) play each level many times headless, in parallel. A level's
// difficulty is the share of plays each skill wins and how full their holding rows get.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/LevelRunner.h"

namespace pinfall {

struct Skill {
    const char* name;
    double noise;  // share of taps that go to a random free screw
};
inline constexpr std::array<Skill, 3> kSkills = {{{"steady", 0.08}, {"casual", 0.2}, {"hasty", 0.4}}};

struct LevelMeasure {
    std::string label;
    bool greedyWon = false;
    std::array<double, kSkills.size()> winRate{};
    double fill = 0;    // holding slots taken, on average over the frames of the skills' plays
    double parked = 0;  // screws that went through the holding row, on average
    // 0 (every skill wins every play) to 1 (none wins any).
    double Score() const;
};

// Plays each level of `levels` (their `play` says which level; the bot settings are set here) `plays` times
// per skill and once with the plain greedy bot, `jobs` plays at a time. `onPlay` is told of each finished
// play with the count so far and the total.
std::vector<LevelMeasure> MeasureLevels(const std::vector<LevelRun>& levels, int plays, int jobs,
                                        const std::filesystem::path& assetsDir,
                                        const std::function<void(size_t done, size_t total)>& onPlay = {});

}  // namespace pinfall
