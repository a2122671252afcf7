/*
 * Computes where a level stands in an endless series of runs and how hard it should be. RunStarts
 * lays the runs out from the first curve level each time, so the answer depends on nothing but the
 * level number and the unlock constants. At builds on it, and RunsBetween steps through At from
 * run to run.
 */
#include "game/tools/LevelCurve.h"

#include <algorithm>
#include <cmath>

#include "game/config/Constant.h"

namespace nGame::nTools {

namespace {

// Run lengths between the unlocks, then a cycle that never settles into one beat.
constexpr int kCycle[] = {8, 6, 9, 7, 5, 10, 7, 8, 6, 9};

// The first level of every run up to and including `level`'s, in order.
std::vector<int> RunStarts(int level) {
    std::vector<int> starts;
    int start = LevelCurve::kFirstCurveLevel;
    size_t cycle = 0;
    const int unlocks[] = {LevelCurve::FirstLevelOf(Feature::Rope), LevelCurve::FirstLevelOf(Feature::Ice),
                           LevelCurve::FirstLevelOf(Feature::Shutter),
                           LevelCurve::FirstLevelOf(Feature::Bomb)};
    while (start <= level) {
        starts.push_back(start);
        // With no unlock near, the runs start at 13, 21, 27, 36 and so on.
        int length = kCycle[cycle++ % std::size(kCycle)];
        // A run stops short of the next unlock, which opens a run of its own; a stub is folded in.
        for (int u : unlocks)
            if (start < u && start + length > u) length = u - start;
        // A run of 7 with an unlock 10 levels after its start would leave a stub of 3, so it grows
        // to 10.
        for (int u : unlocks)
            if (start + length < u && u - (start + length) < 5) length = std::min(10, u - start);
        start += length;
    }
    return starts;
}

}  // namespace

int LevelCurve::FirstLevelOf(Feature f) {
    switch (f) {
        case Feature::Star:
            return Constant::LEVEL_UNLOCK_SCREW + 1;
        case Feature::Rope:
            return Constant::LEVEL_UNLOCK_ROPE + 1;
        case Feature::Ice:
            return Constant::LEVEL_UNLOCK_ICE + 1;
        case Feature::Shutter:
            return Constant::LEVEL_UNLOCK_SHUTTER + 1;
        case Feature::Bomb:
            return Constant::LEVEL_UNLOCK_BOMB + 1;
    }
    return 1;
}

CurvePoint LevelCurve::At(int level) {
    CurvePoint p;
    p.level = level;
    if (level < kFirstCurveLevel) return p;
    // Looks 10 levels ahead because no run is longer than that, so the start of the following run
    // is in the list and starts[run + 1] below exists.
    const std::vector<int> starts = RunStarts(level + 10);
    size_t run = 0;
    while (run + 1 < starts.size() && starts[run + 1] <= level) ++run;
    p.runStart = starts[run];
    p.runLength = starts[run + 1] - starts[run];
    p.indexInRun = level - p.runStart;
    // A run of one level counts as its own end, which also avoids dividing by zero.
    const double t = p.runLength > 1 ? static_cast<double>(p.indexInRun) / (p.runLength - 1) : 1.0;
    // The floor climbs from 0.05 at level 13 to 0.30 at level 200 and stays there. Halfway through
    // a run the rise adds about 0.22, at its end 0.55, so the peak is 0.85.
    const double floor = 0.05 + 0.25 * std::min(1.0, (level - kFirstCurveLevel) / 187.0);
    p.difficulty = std::min(1.0, floor + 0.55 * std::pow(t, 1.3));
    p.hard = p.indexInRun == p.runLength - 1;
    for (Feature f : {Feature::Rope, Feature::Ice, Feature::Shutter, Feature::Bomb})
        if (p.runStart == FirstLevelOf(f) && p.indexInRun < 2) {
            p.teaches = true;
            p.taught = f;
            // At a floor of 0.30 the two teaching levels get at most 0.15 and 0.20.
            p.difficulty = std::min(p.difficulty, floor * 0.5 + 0.05 * p.indexInRun);
        }
    return p;
}

std::vector<CurvePoint> LevelCurve::RunsBetween(int first, int last) {
    std::vector<CurvePoint> runs;
    // Jumps from run to run, so each appears once. The first may begin before `first`.
    for (int level = std::max(first, kFirstCurveLevel); level <= last;) {
        const CurvePoint p = At(level);
        runs.push_back(At(p.runStart));
        level = p.runStart + p.runLength;
    }
    return runs;
}

}  // namespace nGame::nTools
