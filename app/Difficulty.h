#pragma once
// Measured difficulty: the simulated players of PlayerKinds() play each level many times headless, in
// parallel. A level's difficulty is the share of plays each measured player wins and how full their
// holding rows get. Every play is a unit of its own (level, player, play number) with its own seed, so
// a measurement can be cut into shards, played anywhere, and summed to the same figures.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/LevelRunner.h"

namespace pinfall {

// A level to measure: how to play it, and what names it.
struct MeasuredLevel {
    LevelRun run;       // the label, and the level or file (or level in memory) to play
    int x = 0;          // the level number, or the file's place in the list from 1
    uint64_t hash = 0;  // LevelHash of the level file's bytes (of its text, for a level in memory)
};
// The hash of a level file, or of the text of the level in memory; false with the reason.
bool HashLevel(const LevelRun& run, uint64_t& hash, std::string& error);

// One play of one level by one player.
struct PlayUnit {
    size_t level = 0;  // index into the measured levels
    size_t kind = 0;   // index into PlayerKinds()
    int play = 1;      // from 1
};
// Every play of a measurement: each level, each kind in table order, plays 1 to `plays` (one for a
// deterministic kind). This order is what a shard K/N counts in.
std::vector<PlayUnit> AllPlays(size_t levels, int plays);

// What one play gave: a farm's line.
struct PlayRecord {
    int x = 0;
    std::string player;
    int play = 1;
    uint64_t seed = 0;
    std::string result;  // "win", "lose", "timeout", or "error" (the level did not start)
    int taps = 0;
    double gameSeconds = 0;
    int peakHolding = 0;
    double meanHolding = 0;
    int parked = 0;
    bool Won() const { return result == "win"; }
};

// Plays `units`, `jobs` at a time, and returns their records in the order of `units`. `onPlay` is told
// of each finished play with the count so far.
std::vector<PlayRecord> PlayUnits(const std::vector<MeasuredLevel>& levels,
                                  const std::vector<PlayUnit>& units, int jobs,
                                  const std::filesystem::path& assetsDir,
                                  const std::function<void(size_t done)>& onPlay = {});

struct LevelMeasure {
    int x = 0;
    bool greedyWon = false;        // every deterministic player won it
    std::vector<int> wins, plays;  // per kind, in the order of PlayerKinds()
    double fill = 0;    // holding slots taken, on average over the frames of the measured players' plays
    double parked = 0;  // screws that went through the holding row, on average
    double WinRate(size_t kind) const;
    // 0 (every measured player wins every play) to 1 (none wins any).
    double Score() const;
};

// The figures of each level from its plays' records, in any order (each play once). The same records
// give the same figures to the last bit, however they were cut and ordered.
std::vector<LevelMeasure> Summarise(const std::vector<int>& xs, std::vector<PlayRecord> records);

// The 95% Wilson score interval of `wins` out of `plays`: {low, high}; {0, 1} without plays.
std::pair<double, double> WilsonInterval(int wins, int plays);

// Every play of every level in one process (the generator's arranging step). `onPlay` is told of each
// finished play with the count so far and the total.
std::vector<LevelMeasure> MeasureLevels(const std::vector<LevelRun>& levels, int plays, int jobs,
                                        const std::filesystem::path& assetsDir,
                                        const std::function<void(size_t done, size_t total)>& onPlay = {});

}  // namespace pinfall
