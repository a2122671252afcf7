#pragma once
// Makes a level from its number: a symmetric board (BoardLayout), dressed by the level tool's own
// commands (boxes, colours in the order the screws come free, flower-shaped screws, blockers on the
// curve's schedule), then played by the greedy bot under the real physics, exactly as `pinfall validate`
// plays it. Only a board the bot wins comes out. The same number, seed and difficulty always give the
// same level: every draw follows a generator seeded from them, and candidates are tried in a fixed order.
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game/component/level/LevelData.h"
#include "game/tools/BoardRun.h"
#include "game/tools/LevelCurve.h"

namespace nGame::nTools {

// What a level of some number and difficulty asks of the board.
struct LevelPlan {
    int level = 0;
    double difficulty = 0;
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

    static LevelPlan PlanFor(const GenerateRequest& request);
    // The first candidate the greedy bot wins, or nothing (with the reason in `why`).
    std::optional<GeneratedLevel> Generate(const GenerateRequest& request, std::string& why) const;

private:
    std::optional<nGameComponent::nLevel::LevelRecord> Candidate(const LevelPlan& plan, uint64_t seed,
                                                                 std::string& verdict) const;
    BoardRunStats Judge(const nGameComponent::nLevel::LevelRecord& candidate, int level) const;
    std::filesystem::path _assetsDir;
};

}  // namespace nGame::nTools
