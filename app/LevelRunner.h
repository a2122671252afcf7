#pragma once
// Plays many levels headless, several at a time: the validator's engine, and what a level generator
// or a difficulty measurement plays its candidates with.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Headless.h"
#include "app/Options.h"

namespace pinfall {

struct LevelRun {
    std::string label;  // how reports name it: the level number or the file name
    Options play;       // level or levelFile, bot, seed, maxSeconds; always played as a new player
};

struct LevelRunResult {
    std::string label;
    PlayOutcome outcome;
    long wallMs = 0;
};

// Plays every run, `jobs` at a time (one world per thread), and returns the results in the order of
// `runs`. `onDone` is called once per run as it ends (in finishing order, one call at a time) with the
// number finished so far.
// Runs work(i) for every i below `count`, `jobs` at a time on threads. `onDone` is called once per item as
// it ends (in finishing order, one call at a time) with the number finished so far.
void RunParallel(size_t count, int jobs, const std::function<void(size_t index)>& work,
                 const std::function<void(size_t index, size_t finished)>& onDone = {});
// The cores this process may run on (a CPU set or taskset narrows them), at least one.
int UsableCores();

std::vector<LevelRunResult> PlayLevels(
    const std::vector<LevelRun>& runs, int jobs, const std::filesystem::path& assetsDir,
    const std::function<void(const LevelRunResult&, size_t finished)>& onDone = {});

}  // namespace pinfall
