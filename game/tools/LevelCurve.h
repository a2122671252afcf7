#pragma once
// The shape of the game past its hand-made levels: runs of 5 to 10 levels in which the difficulty rises
// to a hard level at the end, with relief at the start of the next run; a floor that rises slowly over
// the first two hundred levels; and the blocker schedule, each blocker arriving on the level after its
// unlock constant and taught by the first levels of the run it opens. It goes on for ever, so levels past
// the shipped set continue it.
#include <vector>

namespace nGame::nTools {

enum class Feature { Star, Rope, Ice, Shutter, Bomb };
inline constexpr int kFeatureCount = 5;

struct CurvePoint {
    int level = 0;
    int runStart = 0;   // the first level of its run
    int runLength = 0;  // 5 to 10
    int indexInRun = 0;
    double difficulty = 0;  // 0 (gentle) to 1 (the hardest the curve asks for)
    bool hard = false;      // the run's last level
    // The feature this level teaches (the first two levels of a run opened by an unlock), if any.
    bool teaches = false;
    Feature taught = Feature::Star;
};

class LevelCurve {
public:
    // The hand-made levels; the curve starts after them.
    static constexpr int kFirstCurveLevel = 13;
    static CurvePoint At(int level);
    // The level on which a feature first appears: one after its unlock constant.
    static int FirstLevelOf(Feature f);
    // True when `level` may use the feature.
    static bool Unlocked(Feature f, int level) { return level >= FirstLevelOf(f); }
    // The runs that cover levels first..last (each as its first level and length), in order.
    static std::vector<CurvePoint> RunsBetween(int first, int last);
};

}  // namespace nGame::nTools
