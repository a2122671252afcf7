#pragma once
// Which plays of a measurement to play here: a shard K/N (every Nth play of the whole, from the Kth)
// and parts "LEVELS/PLAYERS/PLAYS" (e.g. "12-15/steady,casual/1-100"; "*" for all). Cutting the work
// never changes a play: each keeps its own seed, so the shards' lines add up to the whole.
#include <string>
#include <vector>

#include "app/Difficulty.h"
#include "app/ToolOptions.h"

namespace pinfall {

struct PlayPart {
    bool allLevels = true;
    LevelRange levels;                 // level numbers, or the files' places in the list from 1
    std::vector<std::string> players;  // empty: every kind
    bool allPlays = true;
    LevelRange plays;  // play numbers from 1
};

struct PlaySelection {
    int shard = 1, shards = 1;    // K and N of --shard K/N
    std::vector<PlayPart> parts;  // none: every play
    bool Whole() const { return shards == 1 && parts.empty(); }
};

// "K/N" with 1 <= K <= N <= 1000000; false with the reason.
bool ParseShard(const std::string& text, PlaySelection& out, std::string& error);
// "LEVELS/PLAYERS/PLAYS"; false with the reason (an unknown player among them).
bool ParsePart(const std::string& text, PlayPart& out, std::string& error);

// The units of `all` (levels' x in `xs`) the selection keeps, in their order: those in any part, then
// every shards-th of them from the shard-th.
std::vector<PlayUnit> Select(const std::vector<PlayUnit>& all, const std::vector<int>& xs,
                             const PlaySelection& selection);

}  // namespace pinfall
