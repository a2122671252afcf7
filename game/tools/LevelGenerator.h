#pragma once
// Makes a level from its number: a symmetric board (BoardLayout), dressed by the level tool's own
// commands (boxes, colours in the order the screws come free, flower-shaped screws, blockers on the
// curve's schedule), then played by the greedy bot under the real physics, exactly as `pinfall validate`
// plays it. Only a board the bot wins comes out. The same number, seed and difficulty always give the
// same level: every draw follows a generator seeded from them, and candidates are tried in a fixed order.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/component/level/LevelData.h"
#include "game/tools/BarShapes.h"
#include "game/tools/BoardRun.h"
#include "game/tools/LevelCurve.h"
#include "game/tools/TargetJudge.h"

namespace nGame::nTools {

// What a level is designed to be, by how often the matcher (a player who only taps the current box's
// colour) wins it: teaching and easy levels it nearly always wins, medium ones about two plays in three,
// hard ones rarely, though a player who looks ahead wins them.
enum class Target { Teaching, Easy, Medium, Hard };
const char* TargetName(Target t);

struct TargetBand {
    Target target = Target::Easy;
    double goal = 0.9;  // the matcher's win rate aimed at
    double low = 0.8, high = 1.0;
    // planner-2's win rate at least. Its figures come from a model of the board that cannot foresee a
    // swinging bar, so a board it misreads is turned down here rather than shipped.
    double plannerLow = kPlannerLow;
    static constexpr double kPlannerLow = 0.96;
    // The band of level `level` at its place on the curve.
    static TargetBand For(const CurvePoint& point);
};

// What a level of some number and pressure asks of the board.
struct LevelPlan {
    int level = 0;
    double difficulty = 0;  // the pressure on the player, 0 to 1: fewer holding slots, deeper cover
    TargetBand band;
    std::string silhouette;  // the picture the board draws; "" for none
    BarKind featured = BarKind::Square;
    bool hard = false;
    int slotCount = 5;
    int screws = 30;
    int layers = 3;
    int colours = 10;                // at most this many box colours
    int groupSize = 3;               // screws coloured per group, least covered first (BoxDataToScrewColor)
    int stars = 0;                   // box slots of flower-shaped screws
    int counts[kFeatureCount] = {};  // blockers of each kind (Star counts nothing here)
    bool teaches = false;            // the taught feature sits in plain view, and nothing else new
    Feature taught = Feature::Star;
    double shapedShare = 0.25;

    int Count(Feature f) const { return counts[static_cast<int>(f)]; }
};

struct GenerateRequest {
    int level = 1;
    uint64_t seed = 1;
    std::optional<double> difficulty;  // none: the curve's
    std::optional<bool> hard;          // none: the curve's
};

struct GeneratedLevel {
    nGameComponent::nLevel::LevelRecord record;
    LevelPlan plan;
    int attempt = 0;      // which candidate won
    BoardRunStats probe;  // the greedy bot's winning play
    // Measured while designing (negative: not measured).
    double matcherRate = -1;
    double plannerRate = -1;
};

class LevelGenerator {
public:
    // Candidates tried before the generator gives up on a level; the plan eases by kEasing every
    // kAttemptsPerStep of them.
    static constexpr int kMaxAttempts = 60;
    static constexpr int kAttemptsPerStep = 10;
    static constexpr double kEasing = 0.8;

    explicit LevelGenerator(std::filesystem::path assetsDir) : _assetsDir(std::move(assetsDir)) {}
    // Asked between candidates and once a frame of a probe; true ends the work with no level.
    std::function<bool()> stop;
    // Told about each candidate as it is judged: its number and why it was turned down ("" for the winner).
    std::function<void(int attempt, const std::string& verdict)> onCandidate;
    // Plays a candidate as `pinfall validate` would at `level`; the greedy bot under the real physics when
    // unset (tests put a stand-in here).
    std::function<BoardRunStats(const nGameComponent::nLevel::LevelRecord& candidate, int level)> judge;
    // Measures each candidate the greedy bot wins against the level's target band and keeps the first
    // inside it (or the nearest of kMeasuredCandidates); unset, the first candidate won comes out.
    std::shared_ptr<const CandidateJudge> measure;
    int matcherPlays = 24;
    int plannerPlays = 24;
    static constexpr int kMeasuredCandidates = 8;

    static LevelPlan PlanFor(const GenerateRequest& request);
    // The plan at a given pressure (0 to 1), the level's target band kept.
    static LevelPlan PlanAt(const GenerateRequest& request, double pressure);
    // The first candidate the greedy bot wins, or nothing (with the reason in `why`).
    std::optional<GeneratedLevel> Generate(const GenerateRequest& request, std::string& why) const;

private:
    std::optional<nGameComponent::nLevel::LevelRecord> Candidate(const LevelPlan& plan, uint64_t seed,
                                                                 std::string& verdict) const;
    BoardRunStats Judge(const nGameComponent::nLevel::LevelRecord& candidate, int level) const;
    std::filesystem::path _assetsDir;
};

}  // namespace nGame::nTools
