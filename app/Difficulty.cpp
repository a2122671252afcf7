/*
 * Plays levels with bots and turns the outcomes into win rates and averages per level.
 * MeasureLevels builds one flat list of runs and a parallel list naming the level and skill of
 * each, hands the runs to PlayLevels, then adds each result to its level. Results must therefore
 * come back in the order of the runs.
 */
#include "app/Difficulty.h"

#include <numeric>

namespace pinfall {

double LevelMeasure::Score() const {
    // Each skill weighs the same and greedyWon plays no part: win rates of 1, 0.75 and 0.25 give 1
    // - 2 / 3, about 0.33.
    return 1.0 - std::accumulate(winRate.begin(), winRate.end(), 0.0) / static_cast<double>(winRate.size());
}

std::vector<LevelMeasure> MeasureLevels(const std::vector<LevelRun>& levels, int plays, int jobs,
                                        const std::filesystem::path& assetsDir,
                                        const std::function<void(size_t, size_t)>& onPlay) {
    struct Play {
        size_t level;
        int skill;  // -1: the plain greedy bot
    };
    std::vector<LevelRun> runs;
    std::vector<Play> what;
    for (size_t l = 0; l < levels.size(); ++l) {
        for (int skill = -1; skill < static_cast<int>(kSkills.size()); ++skill)
            for (int i = 0; i < (skill < 0 ? 1 : plays); ++i) {
                LevelRun run = levels[l];
                run.play.bot = "greedy";
                run.play.maxSeconds = 300;
                if (skill >= 0) {
                    run.play.botNoise = kSkills[static_cast<size_t>(skill)].noise;
                    // The seed depends on the level's place in the list, not its number, so the
                    // same list repeats the same seeds. Place 0, skill 1, play 2 gives 1000003 +
                    // 7919 + 2 = 1007924.
                    run.play.botSeed = (l + 1) * 1000003ull + static_cast<uint64_t>(skill) * 7919ull +
                                       static_cast<uint64_t>(i);
                }
                runs.push_back(std::move(run));
                what.push_back({l, skill});
            }
    }
    const auto results = PlayLevels(runs, jobs, assetsDir, [&](const LevelRunResult&, size_t finished) {
        if (onPlay) onPlay(finished, runs.size());
    });
    std::vector<LevelMeasure> out(levels.size());
    std::vector<int> noisyPlays(levels.size(), 0);
    for (size_t i = 0; i < results.size(); ++i) {
        LevelMeasure& m = out[what[i].level];
        m.label = levels[what[i].level].label;
        const PlayOutcome& o = results[i].outcome;
        if (what[i].skill < 0) {
            m.greedyWon = o.Won();
            continue;
        }
        // Each win adds its share, so 12 wins in 16 plays come to 0.75. The fill and parked sums
        // become averages only in the last loop.
        m.winRate[static_cast<size_t>(what[i].skill)] += o.Won() ? 1.0 / plays : 0.0;
        m.fill += o.meanHolding;
        m.parked += o.parked;
        ++noisyPlays[what[i].level];
    }
    for (size_t l = 0; l < out.size(); ++l)
        if (noisyPlays[l] > 0) {
            out[l].fill /= noisyPlays[l];
            out[l].parked /= noisyPlays[l];
        }
    return out;
}

}  // namespace pinfall
