#include "game/tools/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/component/level/Level.h"
#include "game/component/level/LevelFile.h"
#include "game/tools/BoardLayout.h"
#include "game/tools/LevelDresser.h"

namespace nGame::nTools {

using nGameComponent::nLevel::LevelRecord;

namespace {

// splitmix64: spreads a few small numbers over a whole seed.
uint64_t Mix(uint64_t a, uint64_t b) {
    uint64_t z = a + 0x9E3779B97F4A7C15ull * (b + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Clamp(long v, int lo, int hi) {
    return static_cast<int>(std::clamp<long>(v, lo, hi));
}

// How many of each blocker a teaching level shows: enough to see the rule at work, few enough to follow.
int TaughtCount(Feature f, int indexInRun) {
    switch (f) {
        case Feature::Rope:
            return 2 + indexInRun;
        case Feature::Ice:
            return 2 + indexInRun;
        case Feature::Shutter:
            return 2 + indexInRun;
        case Feature::Bomb:
            return 1;
        case Feature::Star:
            return 0;
    }
    return 0;
}

}  // namespace

LevelPlan LevelGenerator::PlanFor(const GenerateRequest& r) {
    const CurvePoint point = LevelCurve::At(r.level);
    LevelPlan plan;
    plan.level = r.level;
    plan.difficulty = std::clamp(r.difficulty.value_or(point.difficulty), 0.0, 1.0);
    plan.hard = r.hard.value_or(point.hard);
    plan.teaches = point.teaches;
    plan.taught = point.taught;
    engine::Random random(Mix(Mix(static_cast<uint64_t>(r.level), r.seed), 0x504C414Eull));
    const double d = plan.difficulty;
    const double progress = std::clamp((r.level - LevelCurve::kFirstCurveLevel) / 187.0, 0.0, 1.0);
    plan.layers = Clamp(std::lround(2 + 1.4 * d + 1.6 * progress), 2, 6);
    plan.screws = Clamp(std::lround(27 + 12 * progress + 12 * d), 18, 57) / 6 * 6;
    plan.colours = Clamp(std::lround(5 + 3 * d + 2 * progress), 5, 10);
    plan.groupSize = 3 * Clamp(std::lround(1 + 4 * d), 1, 6);
    plan.shapedShare = 0.12 + 0.2 * random.Value();
    if (LevelCurve::Unlocked(Feature::Star, r.level) && random.Value() < 0.55)
        plan.stars = Clamp(std::lround(2 + 4 * d * random.Value()), 2, 6);
    if (plan.teaches) {
        plan.screws = std::min(plan.screws, 24);
        plan.layers = std::min(plan.layers, 3);
        plan.colours = 4;
        plan.groupSize = 3;
        plan.stars = 0;
        plan.counts[static_cast<int>(plan.taught)] = TaughtCount(plan.taught, point.indexInRun);
        return plan;
    }
    for (Feature f : {Feature::Rope, Feature::Ice, Feature::Shutter, Feature::Bomb}) {
        if (!LevelCurve::Unlocked(f, r.level) || random.Value() >= 0.45) continue;
        const int most = f == Feature::Bomb ? 2 : 1 + static_cast<int>(std::lround(3 * d));
        plan.counts[static_cast<int>(f)] = 1 + random.Range(0, most);
    }
    return plan;
}

std::optional<LevelRecord> LevelGenerator::Candidate(const LevelPlan& plan, uint64_t seed,
                                                     std::string& verdict) const {
    engine::Random random(seed);
    engine::WorldConfig cfg;
    cfg.assetsDir = _assetsDir;
    engine::World sprites(std::move(cfg));
    const BarShapes shapes(sprites.GetSprites());
    LayoutParams params;
    params.layers = plan.layers;
    params.screws = plan.screws;
    params.shapedShare = plan.shapedShare;
    std::optional<Layout> layout;
    std::string why;
    // Each step asks the stop flag: a world closing waits for nothing it will not use.
    const auto stopped = [this, &verdict] {
        if (!stop || !stop()) return false;
        verdict = "stopped";
        return true;
    };
    for (int i = 0; i < 12 && !layout; ++i) {
        if (stopped()) return std::nullopt;
        layout = BoardLayout(shapes).Make(params, random, &why);
    }
    if (stopped()) return std::nullopt;
    if (!layout) {
        verdict = "no layout of " + std::to_string(plan.screws) + " screws in " +
                  std::to_string(plan.layers) + " layers (" + why + ")";
        return std::nullopt;
    }
    LevelRecord draft;
    draft.isLevelHard = plan.hard;
    draft.slotCount = plan.slotCount;
    draft.layers = BoardLayout::ToRecords(*layout, random);
    return LevelDresser(_assetsDir).Dress(draft, plan, random.NextU64(), verdict);
}

BoardRunStats LevelGenerator::Judge(const LevelRecord& candidate, int level) const {
    if (judge) return judge(candidate, level);
    ProbeOptions probe;
    probe.assetsDir = _assetsDir;
    probe.level = level;
    probe.stop = stop;
    return ProbeLevel(std::make_shared<const LevelRecord>(candidate), probe);
}

std::optional<GeneratedLevel> LevelGenerator::Generate(const GenerateRequest& request,
                                                       std::string& why) const {
    const LevelPlan asked = PlanFor(request);
    const uint64_t base = Mix(Mix(static_cast<uint64_t>(request.level), request.seed),
                              static_cast<uint64_t>(std::lround(asked.difficulty * 1000)));
    LevelPlan plan = asked;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        if (stop && stop()) {
            why = "stopped";
            return std::nullopt;
        }
        // A board the bot keeps losing asks too much: every ten misses the plan eases a step.
        if (attempt > 0 && attempt % kAttemptsPerStep == 0) {
            const int step = attempt / kAttemptsPerStep;
            GenerateRequest easier = request;
            easier.difficulty = asked.difficulty * std::pow(kEasing, step);
            plan = PlanFor(easier);
            // Late on, the blockers that end a round by themselves go first, then the rest.
            if (step >= 4) plan.counts[static_cast<int>(Feature::Bomb)] = 0;
            if (step >= 5 && !plan.teaches)
                for (int& c : plan.counts) c = 0;
        }
        std::string verdict;
        std::optional<LevelRecord> record =
            Candidate(plan, Mix(base, static_cast<uint64_t>(attempt)), verdict);
        if (stop && stop()) {
            why = "stopped";
            return std::nullopt;
        }
        if (record) {
            const BoardRunStats stats = Judge(*record, request.level);
            if (stop && stop()) {
                why = "stopped";
                return std::nullopt;
            }
            if (stats.result == PlayResult::Win) {
                if (onCandidate) onCandidate(attempt, "");
                return GeneratedLevel{std::move(*record), plan, attempt, stats};
            }
            verdict =
                stats.result == PlayResult::Lose ? "the greedy bot lost" : "the greedy bot ran out of time";
        }
        if (onCandidate) onCandidate(attempt, verdict);
    }
    why = "none of " + std::to_string(kMaxAttempts) + " candidates for level " +
          std::to_string(request.level) + " was won by the greedy bot";
    return std::nullopt;
}

}  // namespace nGame::nTools
