#include "game/tools/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

const char* TargetName(Target t) {
    switch (t) {
        case Target::Teaching:
            return "teaching";
        case Target::Easy:
            return "easy";
        case Target::Medium:
            return "medium";
        case Target::Hard:
            return "hard";
    }
    return "";
}

TargetBand TargetBand::For(const CurvePoint& p) {
    TargetBand b;
    if (p.teaches) {
        b.target = Target::Teaching;
        b.goal = 0.99, b.low = 0.95, b.high = 1.0;
        return b;
    }
    if (p.hard) {
        b.target = Target::Hard;
        // Aimed well inside "loses seven plays in ten": a candidate is measured in dozens of plays, the
        // shipped figures in hundreds.
        b.goal = 0.12, b.low = 0.0, b.high = 0.22;
        return b;
    }
    // The ramp: the matcher wins about 95 % of plays at level 10 and 60 % by level 100, and no less after.
    const double base = 0.95 - 0.35 * std::clamp((p.level - 10) / 90.0, 0.0, 1.0);
    // Relief at the start of a run, the pressure rising towards its hard level.
    const int steps = std::max(1, p.runLength - 2);
    const double t = std::clamp(static_cast<double>(p.indexInRun) / steps, 0.0, 1.0);
    b.goal = std::clamp(base + 0.14 - 0.24 * t, 0.52, 0.99);
    b.target = b.goal >= 0.8 ? Target::Easy : Target::Medium;
    b.low = b.goal - 0.1, b.high = std::min(1.0, b.goal + 0.1);
    if (b.target == Target::Medium) b.low = std::max(0.5, b.low), b.high = std::min(0.8, b.high);
    return b;
}

LevelPlan LevelGenerator::PlanFor(const GenerateRequest& r) {
    if (r.difficulty) return PlanAt(r, *r.difficulty);
    const CurvePoint point = LevelCurve::At(r.level);
    // Where a level of its band usually lands; the measured candidates move it from there.
    const TargetBand band = TargetBand::For(point);
    const double pressure =
        band.target == Target::Hard ? 0.85 : std::clamp((1.0 - band.goal) * 1.4, 0.0, 0.9);
    return PlanAt(r, pressure);
}

LevelPlan LevelGenerator::PlanAt(const GenerateRequest& r, double pressure) {
    const CurvePoint point = LevelCurve::At(r.level);
    LevelPlan plan;
    plan.level = r.level;
    plan.difficulty = std::clamp(pressure, 0.0, 1.0);
    plan.hard = r.hard.value_or(point.hard);
    plan.band = TargetBand::For(point);
    plan.teaches = point.teaches;
    plan.taught = point.taught;
    engine::Random random(Mix(Mix(static_cast<uint64_t>(r.level), r.seed), 0x504C414Eull));
    const double d = plan.difficulty;
    const double progress = std::clamp((r.level - LevelCurve::kFirstCurveLevel) / 187.0, 0.0, 1.0);
    // Pressure on the holding row and depth of cover make a level need planning, more than its counts.
    // Each level leans one way: a tight holding row over a shallow board, or a roomy row over colours
    // buried deep; pressure moves both, the lean says which first.
    const double lean = random.Value();
    const double row = std::pow(d, 0.6 + 0.8 * lean), cover = std::pow(d, 1.4 - 0.8 * lean);
    plan.slotCount = Clamp(std::lround(7 - 4 * row), 3, 7);
    plan.layers = Clamp(std::lround(2 + 2.4 * cover + 1.4 * progress), 2, 7);
    plan.screws = Clamp(std::lround(24 + 8 * progress + 12 * d), 18, 57) / 6 * 6;
    plan.colours = Clamp(std::lround(5 + 3 * d + 2 * progress), 5, 10);
    plan.groupSize = 3 * Clamp(std::lround(1 + 4 * cover + 0.5 * progress), 1, 6);
    plan.shapedShare = 0.15 + 0.25 * random.Value();
    static const BarKind kKinds[] = {BarKind::Square, BarKind::Round, BarKind::Cross, BarKind::L, BarKind::T};
    plan.featured = kKinds[r.level % 5];
    // Most boards draw a picture; neighbours never the same one.
    const auto& pictures = Silhouettes::All();
    if (random.Value() < 0.8)
        plan.silhouette =
            pictures[static_cast<size_t>(r.level * 7 + random.Range(0, 3)) % pictures.size()].name;
    if (LevelCurve::Unlocked(Feature::Star, r.level) && random.Value() < 0.55)
        plan.stars = Clamp(std::lround(2 + 4 * d * random.Value()), 2, 6);
    if (plan.teaches) {
        plan.screws = std::min(plan.screws, 24);
        plan.layers = std::min(plan.layers, 3);
        plan.colours = 4;
        plan.groupSize = 3;
        plan.slotCount = std::max(plan.slotCount, 5);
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
    params.silhouette = plan.silhouette.empty() ? nullptr : Silhouettes::Find(plan.silhouette);
    params.featured = plan.featured;
    std::optional<Layout> layout;
    std::string why;
    // Each step asks the stop flag: a world closing waits for nothing it will not use.
    const auto stopped = [this, &verdict] {
        if (!stop || !stop()) return false;
        verdict = "stopped";
        return true;
    };
    // A picture that will not take the board gives way to a free layout.
    for (int i = 0; i < 22 && !layout; ++i) {
        if (stopped()) return std::nullopt;
        if (i == 16) params.silhouette = nullptr;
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

namespace {

// How far a measured candidate lies outside its band (0: inside).
double Miss(const TargetBand& band, double matcher, double planner) {
    double miss = std::max({0.0, band.low - matcher, matcher - band.high});
    if (planner >= 0) miss += std::max(0.0, band.plannerLow - planner);
    return miss;
}

}  // namespace

std::optional<GeneratedLevel> LevelGenerator::Generate(const GenerateRequest& request,
                                                       std::string& why) const {
    const LevelPlan asked = PlanFor(request);
    const uint64_t base = Mix(Mix(static_cast<uint64_t>(request.level), request.seed),
                              static_cast<uint64_t>(std::lround(asked.difficulty * 1000)));
    LevelPlan plan = asked;
    double pressure = asked.difficulty;
    const bool design = measure && !request.difficulty;
    std::optional<GeneratedLevel> best;
    double bestMiss = 1e9;
    int measured = 0, misses = 0, shed = 0;
    auto replan = [&] {
        LevelPlan p = PlanAt(request, pressure);
        // A level that teaches a blocker keeps it whatever else goes.
        for (int f = 0; f < kFeatureCount; ++f)
            if ((shed >= 2 || (shed >= 1 && f == static_cast<int>(Feature::Bomb))) &&
                !(p.teaches && f == static_cast<int>(p.taught)))
                p.counts[f] = 0;
        return p;
    };
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        if (stop && stop()) {
            why = "stopped";
            return std::nullopt;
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
            // With a judge, a level is judged as `pinfall validate` judges it too: the planner must win.
            const bool plannerLost =
                stats.result == PlayResult::Win && measure && !measure->Winnable(*record, request.level);
            if (stats.result == PlayResult::Win && !plannerLost && !design) {
                if (onCandidate) onCandidate(attempt, "");
                return GeneratedLevel{std::move(*record), plan, attempt, stats};
            }
            if (stats.result == PlayResult::Win && !plannerLost) {
                GeneratedLevel made{std::move(*record), plan, attempt, stats};
                made.matcherRate =
                    measure->WinRate(made.record, request.level, SimPlayer::Matcher, matcherPlays);
                if (plan.band.plannerLow > 0)
                    made.plannerRate =
                        measure->WinRate(made.record, request.level, SimPlayer::Planner2, plannerPlays);
                const double miss = Miss(plan.band, made.matcherRate, made.plannerRate);
                char line[96];
                std::snprintf(line, sizeof line, "matcher %.0f %%%s, pressure %.2f", 100 * made.matcherRate,
                              miss > 0 ? " (off its band)" : "", plan.difficulty);
                if (onCandidate) onCandidate(attempt, miss > 0 ? line : "");
                const double goal = plan.band.goal;
                const double rate = made.matcherRate;
                const bool plannerShort = made.plannerRate >= 0 && made.plannerRate < plan.band.plannerLow;
                if (miss < bestMiss) {
                    bestMiss = miss;
                    best = std::move(made);
                }
                if (miss == 0 || ++measured >= kMeasuredCandidates) return best;
                // Too easy for the matcher: more pressure; too hard (or beyond a planner): less. A bomb
                // ends the round of a player who does not count, whatever the pressure, so a level far
                // too hard sheds its bombs first, then its other blockers.
                if (rate < plan.band.low && (pressure <= 0.1 || rate < plan.band.low - 0.25)) ++shed;
                pressure = std::clamp(pressure + (plannerShort ? -0.12 : 0.7 * (rate - goal)), 0.0, 1.0);
                plan = replan();
                continue;
            }
            verdict = plannerLost                        ? "the planner found no winning line"
                      : stats.result == PlayResult::Lose ? "the greedy bot lost"
                                                         : "the greedy bot ran out of time";
        }
        if (onCandidate) onCandidate(attempt, verdict);
        // A board the bot keeps losing asks too much: every ten misses the plan eases a step.
        if (++misses % kAttemptsPerStep == 0) {
            const int step = misses / kAttemptsPerStep;
            pressure *= kEasing;
            // Late on, the blockers that end a round by themselves go first, then the rest.
            if (step >= 4) shed = std::max(shed, step - 3);
            plan = replan();
        }
    }
    if (best) return best;
    why = "none of " + std::to_string(kMaxAttempts) + " candidates for level " +
          std::to_string(request.level) + " was won by the greedy bot";
    return std::nullopt;
}

}  // namespace nGame::nTools
