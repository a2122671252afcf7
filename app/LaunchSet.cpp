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

// The matcher's losses: the share of plays it does not win, seeded by each level's own file.
void Measure(std::vector<SetLevel>& levels, int plays, int jobs, const std::filesystem::path& assetsDir) {
    const nGame::nTools::BotJudge judge(assetsDir);
    RunParallel(levels.size(), jobs, [&](size_t i) {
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
    if (stats.result == nGame::PlayResult::Win) {
        l.made.probe = stats;
        return;
    }
    nGame::nTools::LevelGenerator generator(assetsDir);
    for (uint64_t k = 1; k <= 5; ++k) {
        nGame::nTools::GenerateRequest request;
        request.level = l.level;
        request.seed = seed + 7919 * k;
        request.difficulty = l.made.plan.difficulty;
        request.hard = l.made.record.isLevelHard;
        std::string why;
        if (auto made = generator.Generate(request, why)) {
            say("level " + std::to_string(l.level) + ": lost by the greedy bot in its new place; made again");
            l.made = std::move(*made);
            return;
        }
    }
    say("level " + std::to_string(l.level) +
        ": lost by the greedy bot in its new place and could not be made again");
    l.made.probe = stats;
}

}  // namespace

void ArrangeRuns(std::vector<SetLevel>& levels, uint64_t seed, int plays, int jobs,
                 const std::filesystem::path& assetsDir, const std::function<void(const std::string&)>& say) {
    if (levels.empty()) return;
    Measure(levels, plays, jobs, assetsDir);
    const int first = levels.front().level, last = levels.back().level;
    auto at = [&](int level) -> SetLevel& { return levels[static_cast<size_t>(level - first)]; };
    std::vector<bool> changed(levels.size(), false);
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
        std::string line = "run " + std::to_string(from) + "-" + std::to_string(to) + ":";
        for (int p = from; p <= to; ++p) line += " " + Score(at(p).score);
        say(line);
    }
    std::mutex sayLock;
    auto sayOne = [&](const std::string& line) {
        std::lock_guard<std::mutex> lock(sayLock);
        say(line);
    };
    RunParallel(levels.size(), jobs, [&](size_t i) {
        if (changed[i]) Settle(levels[i], seed, assetsDir, sayOne);
    });
}

}  // namespace pinfall
