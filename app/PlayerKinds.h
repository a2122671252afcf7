#pragma once
// The simulated players of `pinfall difficulty`: a table of named kinds.
//
// A kind is a row of PlayerKinds(): a name (the csv's column win_<name>, the plot's series, the name a
// shard's --part and its JSON lines use), a line for the plot's legend, whether it plays the same every
// time, and `play`, which plays one level once headless and returns how it went (won, taps, peak and
// mean holding row, screws parked). `play` gets the level as a LevelRun (its `play` options name the
// level or file and the level number; the kind sets the bot and its settings) and a seed. The seed is
// the play's own, made by PlaySeed from (level hash, kind name, play number), so the same play gives
// the same outcome whichever levels, shards or machines run beside it: `play` must take every random
// draw from that seed (and may take none), keep no state between calls, and may be called on any
// thread at once. To add a player, add a row; nothing else names the kinds.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Headless.h"
#include "app/LevelRunner.h"

namespace pinfall {

using PlayFunction =
    std::function<PlayOutcome(const LevelRun& level, uint64_t seed, const std::filesystem::path& assetsDir)>;

struct PlayerKind {
    std::string name;
    std::string legend;          // after the name in the plot's legend, e.g. "8% random taps"
    bool deterministic = false;  // the same every play: played once per level, not --plays times
    PlayFunction play;
};

// Every kind, in the order of the csv's columns. The deterministic ones judge whether a level can be
// won; the others are the measured players.
const std::vector<PlayerKind>& PlayerKinds();
// The kind called `name`, or null.
const PlayerKind* FindPlayerKind(std::string_view name);

// FNV-1a over `bytes`: a level's identity in seeds and in a farm's lines.
uint64_t LevelHash(std::string_view bytes);
// The seed of play `play` (from 1) of `player` on the level whose hash is `levelHash`.
uint64_t PlaySeed(uint64_t levelHash, std::string_view player, int play);

}  // namespace pinfall
