/*
 * Plays levels with simulated players and reduces the plays to figures per level. MeasureLevels
 * hashes the levels, AllPlays lists the units, PlayUnits turns units into records on several
 * threads, and Summarise adds the records up. A seed depends on the level hash, the player's name
 * and the play number alone, so a unit gets the same seed in whatever batch it is played.
 * Summarise needs nothing but level numbers and records, so playing and summing can happen in
 * separate runs.
 */
#include "app/Difficulty.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "app/PlayerKinds.h"
#include "game/component/level/LevelFile.h"

namespace pinfall {

// A level in memory goes before a file. It is hashed as the text WriteLevelText makes of it, so a
// file whose bytes differ from that text has another hash, and with it other seeds.
bool HashLevel(const LevelRun& run, uint64_t& hash, std::string& error) {
    if (run.play.levelRecord) {
        hash = LevelHash(nGame::nGameComponent::nLevel::WriteLevelText(*run.play.levelRecord));
        return true;
    }
    if (!run.play.levelFile) {
        error = "level " + run.label + ": no level file to measure";
        return false;
    }
    // Binary mode stops line endings from being translated, which would change the hash between
    // platforms.
    std::ifstream in(*run.play.levelFile, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        error = "cannot read " + *run.play.levelFile;
        return false;
    }
    hash = LevelHash(bytes.str());
    return true;
}

// The level changes slowest and the play number fastest. With one deterministic and one measured
// kind and `plays` at 3, a level has 4 units, so level 1 starts at index 4.
std::vector<PlayUnit> AllPlays(size_t levels, int plays) {
    const auto& kinds = PlayerKinds();
    std::vector<PlayUnit> units;
    for (size_t l = 0; l < levels; ++l)
        for (size_t k = 0; k < kinds.size(); ++k)
            for (int p = 1; p <= (kinds[k].deterministic ? 1 : plays); ++p) units.push_back({l, k, p});
    return units;
}

std::vector<PlayRecord> PlayUnits(const std::vector<MeasuredLevel>& levels,
                                  const std::vector<PlayUnit>& units, int jobs,
                                  const std::filesystem::path& assetsDir,
                                  const std::function<void(size_t)>& onPlay) {
    // Sized up front so that each job writes just the slot of its own index: no lock is needed,
    // and the order of finishing does not matter.
    std::vector<PlayRecord> out(units.size());
    RunParallel(
        units.size(), jobs,
        [&](size_t i) {
            const PlayUnit& u = units[i];
            const MeasuredLevel& level = levels[u.level];
            const PlayerKind& kind = PlayerKinds()[u.kind];
            PlayRecord& r = out[i];
            r.x = level.x;
            r.player = kind.name;
            r.play = u.play;
            r.seed = PlaySeed(level.hash, kind.name, u.play);
            const PlayOutcome o = kind.play(level.run, r.seed, assetsDir);
            // A play without a result still becomes a record, so it counts as played and not won.
            r.result = o.result.empty() ? "error" : o.result;
            r.taps = o.taps;
            r.gameSeconds = o.gameSeconds;
            r.peakHolding = o.peakHolding;
            r.meanHolding = o.meanHolding;
            r.parked = o.parked;
        },
        [&](size_t, size_t finished) {
            if (onPlay) onPlay(finished);
        });
    return out;
}

double LevelMeasure::WinRate(size_t kind) const {
    return plays[kind] > 0 ? static_cast<double>(wins[kind]) / plays[kind] : 0.0;
}

// Takes the plain mean of the measured kinds' win rates, whatever their numbers of plays: rates of
// 0.9 and 0.5 give 1 - 0.7 = 0.3.
double LevelMeasure::Score() const {
    double sum = 0;
    int measured = 0;
    for (size_t k = 0; k < PlayerKinds().size(); ++k)
        if (!PlayerKinds()[k].deterministic) {
            sum += WinRate(k);
            ++measured;
        }
    return measured > 0 ? 1.0 - sum / measured : 0.0;
}

std::vector<LevelMeasure> Summarise(const std::vector<int>& xs, std::vector<PlayRecord> records) {
    const auto& kinds = PlayerKinds();
    std::map<std::string, size_t> kindIndex;
    for (size_t k = 0; k < kinds.size(); ++k) kindIndex[kinds[k].name] = k;
    // Sums in one fixed order, so a different cut of the same plays cannot move a rounding.
    auto order = [&](const PlayRecord& r) {
        const auto k = kindIndex.find(r.player);
        return std::tuple(r.x, k == kindIndex.end() ? kinds.size() : k->second, r.play);
    };
    std::sort(records.begin(), records.end(),
              [&](const PlayRecord& a, const PlayRecord& b) { return order(a) < order(b); });
    std::map<int, size_t> row;
    std::vector<LevelMeasure> out(xs.size());
    for (size_t i = 0; i < xs.size(); ++i) {
        // Records find their level by number through this map, so the numbers in `xs` must differ.
        row[xs[i]] = i;
        out[i].x = xs[i];
        out[i].wins.assign(kinds.size(), 0);
        out[i].plays.assign(kinds.size(), 0);
    }
    std::vector<int> measuredPlays(xs.size(), 0), judged(xs.size(), 0), judgedWon(xs.size(), 0);
    for (const PlayRecord& r : records) {
        const auto level = row.find(r.x);
        const auto kind = kindIndex.find(r.player);
        if (level == row.end() || kind == kindIndex.end()) continue;
        LevelMeasure& m = out[level->second];
        ++m.plays[kind->second];
        m.wins[kind->second] += r.Won();
        if (kinds[kind->second].deterministic) {
            ++judged[level->second];
            judgedWon[level->second] += r.Won();
            // Deterministic plays count in wins and plays but stay out of fill and parked.
            continue;
        }
        m.fill += r.meanHolding;
        m.parked += r.parked;
        ++measuredPlays[level->second];
    }
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].greedyWon = judged[i] > 0 && judgedWon[i] == judged[i];
        if (measuredPlays[i] > 0) {
            out[i].fill /= measuredPlays[i];
            out[i].parked /= measuredPlays[i];
        }
    }
    return out;
}

// Unlike a plain margin around the win rate, this keeps some width when all or no plays are won:
// 10 wins of 10 give about {0.72, 1.0}.
std::pair<double, double> WilsonInterval(int wins, int plays) {
    if (plays <= 0) return {0.0, 1.0};
    const double z = 1.959963984540054, n = plays, p = wins / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::vector<LevelMeasure> MeasureLevels(const std::vector<LevelRun>& runs, int plays, int jobs,
                                        const std::filesystem::path& assetsDir,
                                        const std::function<void(size_t, size_t)>& onPlay) {
    std::vector<MeasuredLevel> levels;
    std::vector<int> xs;
    for (size_t i = 0; i < runs.size(); ++i) {
        // The hash starts at 0, and HashLevel leaves it there when it fails.
        MeasuredLevel level{runs[i], static_cast<int>(i + 1), 0};
        std::string error;
        // An unreadable file plays (and fails) like any other; its seeds just cannot name it.
        HashLevel(level.run, level.hash, error);
        levels.push_back(std::move(level));
        xs.push_back(static_cast<int>(i + 1));
    }
    const auto units = AllPlays(levels.size(), plays);
    auto records = PlayUnits(levels, units, jobs, assetsDir, [&](size_t done) {
        if (onPlay) onPlay(done, units.size());
    });
    return Summarise(xs, std::move(records));
}

}  // namespace pinfall
