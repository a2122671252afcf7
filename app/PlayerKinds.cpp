/*
 * Defines the simulated players of a measurement and the seeds of their plays. Each kind carries a
 * function that copies a level's run, sets the bot and its seeds, and plays it through PlayOnce.
 * PlayerKinds builds the list once, and FindPlayerKind and index users share it. PlaySeed depends
 * on nothing but the level, the player's name and the play number, so a play can be repeated in
 * another process.
 */
#include "app/PlayerKinds.h"

#include "game/tools/Players.h"

namespace pinfall {

namespace {

// The SplitMix64 step: it spreads close inputs far apart and maps no two inputs to the same
// output.
uint64_t SplitMix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Takes the run by value so it can set the limit, 300 game seconds for every kind here, and move
// it on. The list holds one run, so front() is its result.
PlayOutcome PlayOnce(LevelRun run, const std::filesystem::path& assetsDir) {
    run.play.maxSeconds = 300;
    return PlayLevels({std::move(run)}, 1, assetsDir).front().outcome;
}

// The greedy bot as validate plays it: the game's generator on seed 1, no noise.
PlayerKind Judge() {
    // The seed parameter is left unnamed and unused: each play of a level asks for the same run.
    return {"greedy", "the plain greedy bot", true,
            [](const LevelRun& level, uint64_t, const std::filesystem::path& assetsDir) {
                LevelRun run = level;
                run.play.bot = "greedy";
                run.play.seed = 1;
                return PlayOnce(std::move(run), assetsDir);
            }};
}

// The greedy bot with noise: a share of its taps goes to a random free screw instead of its best one.
PlayerKind NoisyGreedy(std::string name, double noise, std::string legend) {
    return {std::move(name), std::move(legend), false,
            [noise](const LevelRun& level, uint64_t seed, const std::filesystem::path& assetsDir) {
                // The level is shared between plays and const, so the bot settings go on a copy.
                LevelRun run = level;
                run.play.bot = "greedy";
                run.play.botNoise = noise;
                run.play.botSeed = seed;
                // The game's own draws (rope sway, ...) vary from play to play as well.
                run.play.seed = SplitMix(seed);
                return PlayOnce(std::move(run), assetsDir);
            }};
}

// A simulated player of graded skill (the matcher, planner-1/2/3) with its own error model.
PlayerKind Graded(const nGame::nTools::PlayerKind& k, std::string legend) {
    // The name is copied into the closure, which lives on in the static list after this call.
    return {k.name, std::move(legend), false,
            [name = std::string(k.name)](const LevelRun& level, uint64_t seed,
                                         const std::filesystem::path& assetsDir) {
                LevelRun run = level;
                run.play.bot = name;
                run.play.botSeed = seed;
                // The game's seed is derived from the bot's but differs in value, so the two don't
                // start their draws from the same number.
                run.play.seed = SplitMix(seed);
                return PlayOnce(std::move(run), assetsDir);
            }};
}

std::string GradedLegend(const nGame::nTools::PlayerKind& k) {
    const std::string sight = k.lookahead == 0   ? "the box's colour, no lookahead"
                              : k.lookahead == 1 ? "1 tap ahead"
                                                 : std::to_string(k.lookahead) + " taps ahead";
    // Adding 0.5 rounds to the nearest percent. 0.29 * 100 comes out just below 29 in floating
    // point, and the cast alone would show 28.
    return sight + ", " + std::to_string(static_cast<int>(k.careless * 100 + 0.5)) + "% careless";
}

}  // namespace

// Built on the first call and never changed afterwards, so references and pointers into it stay
// valid. The order matters, because Select looks kinds up by index.
const std::vector<PlayerKind>& PlayerKinds() {
    static const std::vector<PlayerKind> kinds = [] {
        std::vector<PlayerKind> all = {
            Judge(),
            NoisyGreedy("steady", 0.08, "8% random taps"),
            NoisyGreedy("casual", 0.2, "20% random taps"),
            NoisyGreedy("hasty", 0.4, "40% random taps"),
        };
        // Kinds whose lookahead is kWholeLine are left out of the measurement.
        for (const nGame::nTools::PlayerKind& k : nGame::nTools::PlayerKinds())
            if (k.lookahead != nGame::nTools::PlayerKind::kWholeLine)
                all.push_back(Graded(k, GradedLegend(k)));
        return all;
    }();
    return kinds;
}

// Returns null for an unknown name, which ParsePart uses to refuse it.
const PlayerKind* FindPlayerKind(std::string_view name) {
    for (const PlayerKind& k : PlayerKinds())
        if (k.name == name) return &k;
    return nullptr;
}

// The 64-bit FNV-1a hash. Reading the bytes as unsigned char matters: a negative char would be
// sign-extended and flip the upper bits too.
uint64_t LevelHash(std::string_view bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// The play number is added after the first mix, so different plays of one level and player get
// different seeds. Renaming a player changes all its seeds, and with them its results.
uint64_t PlaySeed(uint64_t levelHash, std::string_view player, int play) {
    return SplitMix(SplitMix(levelHash ^ LevelHash(player)) + static_cast<uint64_t>(play));
}

}  // namespace pinfall
