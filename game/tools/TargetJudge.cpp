/*
 * Measures a candidate level by playing it with simulated players and counting wins. The level's
 * text is hashed, the hash is mixed with the player and play number into a seed, and that seed
 * drives both the board and the bot. Winnable instead makes a single run with the planner. Both
 * methods hand the stop callback on to the probe, so a long measurement can be cut short.
 */
#include "game/tools/TargetJudge.h"

#include "game/component/level/LevelFile.h"
#include "game/tools/BoardRun.h"
#include "game/tools/PlayBot.h"
#include "game/tools/Players.h"

namespace nGame::nTools {

using nGameComponent::nLevel::LevelRecord;

// WinRate looks players up by these strings, so they must match the names FindPlayer knows; a
// mismatch makes the rate 0.
const char* SimPlayerName(SimPlayer p) {
    switch (p) {
        case SimPlayer::Matcher:
            return "matcher";
        case SimPlayer::Planner1:
            return "planner-1";
        case SimPlayer::Planner2:
            return "planner-2";
        case SimPlayer::Planner3:
            return "planner-3";
    }
    return "";
}

uint64_t LevelHash(const LevelRecord& record) {
    uint64_t h = 0xCBF29CE484222325ull;
    // Each byte is XORed in before the multiplication. Reading it as unsigned matters: a negative
    // char would be sign-extended and flip the upper bits of the hash.
    for (unsigned char c : nGameComponent::nLevel::WriteLevelText(record)) h = (h ^ c) * 0x100000001B3ull;
    return h;
}

// The multiplier is player * 100003 + play + 1, so Matcher's play 0 gives 1 and Planner1's gives
// 100004. Seeds for one level stay distinct while play numbers are below 100003. Reordering
// SimPlayer changes the seeds and with them the measured rates.
uint64_t PlaySeed(uint64_t levelHash, SimPlayer player, int play) {
    uint64_t z = levelHash + 0x9E3779B97F4A7C15ull * (static_cast<uint64_t>(player) * 100003ull +
                                                      static_cast<uint64_t>(play) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double BotJudge::WinRate(const LevelRecord& candidate, int level, SimPlayer player, int plays) const {
    // Also keeps the division at the end from dividing by zero.
    if (plays <= 0) return 0;
    const auto shared = std::make_shared<const LevelRecord>(candidate);
    const uint64_t hash = LevelHash(candidate);
    int won = 0;
    for (int i = 0; i < plays; ++i) {
        // A stopped measurement drops the wins counted so far and returns 0, which looks the same
        // as no wins; a caller that sets stop has to check it itself.
        if (stop && stop()) return 0;
        const uint64_t seed = PlaySeed(hash, player, i);
        ProbeOptions probe;
        probe.assetsDir = _assetsDir;
        probe.level = level;
        probe.seed = seed;
        probe.stop = stop;
        probe.maxSeconds = 300;
        const PlayerKind* kind = FindPlayer(SimPlayerName(player));
        if (!kind) return 0;
        probe.bot = [kind, seed] { return CreatePlayer(*kind, seed); };
        // Any result other than Win counts as not won: 7 wins in 20 plays give 0.35.
        won += ProbeLevel(shared, probe).result == PlayResult::Win;
    }
    return static_cast<double>(won) / plays;
}

// One run with a fixed bot seed of 0. False means that this run did not end in a win, which also
// happens when it is stopped, and is no proof that the level is impossible.
bool BotJudge::Winnable(const LevelRecord& candidate, int level) const {
    // The judge `pinfall validate` uses: the planner, searching for a whole winning line.
    const PlayerKind* planner = FindPlayer("planner");
    if (!planner) return false;
    ProbeOptions probe;
    probe.assetsDir = _assetsDir;
    probe.level = level;
    probe.stop = stop;
    probe.bot = [planner] { return CreatePlayer(*planner, 0); };
    return ProbeLevel(std::make_shared<const LevelRecord>(candidate), probe).result == PlayResult::Win;
}

}  // namespace nGame::nTools
