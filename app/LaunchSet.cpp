#include "app/LaunchSet.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>

#include "app/LevelRunner.h"
#include "game/tools/BoardRun.h"

namespace pinfall {

using nGame::nTools::CurvePoint;
using nGame::nTools::LevelCurve;

namespace {

std::string Score(double s) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", s);
    return buf;
}

// planner-2's share of wins over `plays` plays.
double PlannerRate(const nGame::nTools::BotJudge& judge, const SetLevel& l, int plays) {
    return judge.WinRate(l.made.record, l.level, nGame::nTools::SimPlayer::Planner2, plays);
}

// A board planner-2 does not nearly always win is one its model of the board misreads (a bar that swings
// over what it was to free): the level is made again with other seeds until one it does, the best kept.
void MakePlannable(SetLevel& l, uint64_t seed, int plays, const std::filesystem::path& assetsDir,
                   const std::function<void(const std::string&)>& say) {
    const auto judge = std::make_shared<nGame::nTools::BotJudge>(assetsDir);
    const double low = nGame::nTools::TargetBand::kPlannerLow;
    double best = PlannerRate(*judge, l, plays);
    nGame::nTools::LevelGenerator generator(assetsDir);
    generator.measure = judge;
    for (uint64_t k = 1; k <= 8 && best < low; ++k) {
        nGame::nTools::GenerateRequest request;
        request.level = l.level;
        request.seed = seed + 15485863 * k;
        std::string why;
        auto made = generator.Generate(request, why);
        if (!made) continue;
        SetLevel candidate{l.level, std::move(*made), 0};
        const double rate = PlannerRate(*judge, candidate, plays);
        if (rate > best) {
            say("level " + std::to_string(l.level) + ": misread by planner-2; made again");
            best = rate;
            l = std::move(candidate);
        }
    }
}

// The matcher's losses: the share of plays it does not win, seeded by each level's own file.
void Measure(std::vector<SetLevel>& levels, uint64_t seed, int plays, int jobs,
             const std::filesystem::path& assetsDir, const std::function<void(const std::string&)>& say) {
    const nGame::nTools::BotJudge judge(assetsDir);
    RunParallel(levels.size(), jobs, [&](size_t i) {
        MakePlannable(levels[i], seed, plays, assetsDir, say);
        levels[i].score = 1.0 - judge.WinRate(levels[i].made.record, levels[i].level,
                                              nGame::nTools::SimPlayer::Matcher, plays);
    });
}

// The greedy bot still wins the level where it stands now; otherwise a new one is made for the place.
void Settle(SetLevel& l, uint64_t seed, const std::filesystem::path& assetsDir,
            const std::function<void(const std::string&)>& say) {
    nGame::nTools::ProbeOptions probe;
    probe.assetsDir = assetsDir;
    probe.level = l.level;
    const auto stats =
        ProbeLevel(std::make_shared<const nGame::nGameComponent::nLevel::LevelRecord>(l.made.record), probe);
    const auto judge = std::make_shared<nGame::nTools::BotJudge>(assetsDir);
    if (stats.result == nGame::PlayResult::Win && judge->Winnable(l.made.record, l.level)) {
        l.made.probe = stats;
        return;
    }
    nGame::nTools::LevelGenerator generator(assetsDir);
    generator.measure = judge;
    for (uint64_t k = 1; k <= 5; ++k) {
        nGame::nTools::GenerateRequest request;
        request.level = l.level;
        request.seed = seed + 7919 * k;
        request.hard = l.made.record.isLevelHard;
        std::string why;
        if (auto made = generator.Generate(request, why)) {
            say("level " + std::to_string(l.level) +
                ": lost by the greedy bot or the planner in its new place; made again");
            l.made = std::move(*made);
            return;
        }
    }
    say("level " + std::to_string(l.level) +
        ": lost by the greedy bot or the planner in its new place and could not be made again");
    l.made.probe = stats;
}

// A hard level the matcher wins too often, or one a planner does not nearly always win, is made again for
// its place with other seeds until one is; the best of them stays. Hard levels sit at the edge of their
// band, so they are measured four times as often as the others; a few boards need many seeds.
constexpr uint64_t kHardSeeds = 40;

void MakeHardEnough(SetLevel& l, uint64_t seed, int plays, const std::filesystem::path& assetsDir,
                    const std::function<void(const std::string&)>& say) {
    const auto judge = std::make_shared<nGame::nTools::BotJudge>(assetsDir);
    const nGame::nTools::TargetBand band = nGame::nTools::TargetBand::For(LevelCurve::At(l.level));
    auto miss = [&](const SetLevel& s) {
        const double planner = PlannerRate(*judge, s, plays);
        return std::max(0.0, (1.0 - band.high) - s.score) + std::max(0.0, band.plannerLow - planner);
    };
    l.score = 1.0 - judge->WinRate(l.made.record, l.level, nGame::nTools::SimPlayer::Matcher, plays);
    double best = miss(l);
    nGame::nTools::LevelGenerator generator(assetsDir);
    generator.measure = judge;
    for (uint64_t k = 1; k <= kHardSeeds && best > 0; ++k) {
        nGame::nTools::GenerateRequest request;
        request.level = l.level;
        request.seed = seed + 104729 * k;
        request.hard = true;
        std::string why;
        auto made = generator.Generate(request, why);
        if (!made) continue;
        SetLevel candidate{l.level, std::move(*made), 0};
        candidate.score =
            1.0 - judge->WinRate(candidate.made.record, l.level, nGame::nTools::SimPlayer::Matcher, plays);
        const double m = miss(candidate);
        if (m < best) {
            say("level " + std::to_string(l.level) + ": not hard enough; made again");
            best = m;
            l = std::move(candidate);
        }
    }
}

}  // namespace

void ArrangeRuns(std::vector<SetLevel>& levels, uint64_t seed, int plays, int jobs,
                 const std::filesystem::path& assetsDir, const std::function<void(const std::string&)>& say) {
    if (levels.empty()) return;
    std::mutex sayLock;
    auto sayOne = [&](const std::string& line) {
        std::lock_guard<std::mutex> lock(sayLock);
        say(line);
    };
    Measure(levels, seed, plays, jobs, assetsDir, sayOne);
    const int first = levels.front().level, last = levels.back().level;
    auto at = [&](int level) -> SetLevel& { return levels[static_cast<size_t>(level - first)]; };
    std::vector<bool> changed(levels.size(), false);
    std::vector<int> hardOnes;
    for (const CurvePoint& run : LevelCurve::RunsBetween(first, last)) {
        const int from = std::max(first, run.runStart), to = std::min(last, run.runStart + run.runLength - 1);
        std::vector<int> places;
        std::vector<SetLevel> pool;
        for (int p = from; p <= to; ++p)
            if (!LevelCurve::At(p).teaches) {
                places.push_back(p);
                pool.push_back(at(p));
            }
        std::stable_sort(pool.begin(), pool.end(),
                         [](const SetLevel& a, const SetLevel& b) { return a.score < b.score; });
        for (size_t i = 0; i < places.size(); ++i) {
            SetLevel& slot = at(places[i]);
            changed[static_cast<size_t>(places[i] - first)] = slot.made.record != pool[i].made.record;
            const int level = slot.level;
            slot = std::move(pool[i]);
            slot.level = level;
        }
        // The hardest of a whole run comes last and carries the banner; a run cut off by the range keeps
        // the curve's own flags.
        const bool whole = run.runStart >= first && run.runStart + run.runLength - 1 <= last;
        for (int p = from; p <= to; ++p) {
            const bool hard = whole ? p == to : LevelCurve::At(p).hard;
            SetLevel& l = at(p);
            if (l.made.record.isLevelHard != hard) {
                l.made.record.isLevelHard = hard;
                changed[static_cast<size_t>(p - first)] = true;
            }
        }
        if (whole) {
            hardOnes.push_back(to);
            changed[static_cast<size_t>(to - first)] = true;
        }
    }
    RunParallel(hardOnes.size(), jobs,
                [&](size_t i) { MakeHardEnough(at(hardOnes[i]), seed, 4 * plays, assetsDir, sayOne); });
    for (const CurvePoint& run : LevelCurve::RunsBetween(first, last)) {
        const int from = std::max(first, run.runStart), to = std::min(last, run.runStart + run.runLength - 1);
        std::string line = "run " + std::to_string(from) + "-" + std::to_string(to) + ":";
        for (int p = from; p <= to; ++p) line += " " + Score(at(p).score);
        say(line);
    }
    RunParallel(levels.size(), jobs, [&](size_t i) {
        if (changed[i]) Settle(levels[i], seed, assetsDir, sayOne);
    });
}

}  // namespace pinfall
