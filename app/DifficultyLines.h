#pragma once
// The JSON lines of a measurement cut into shards: one "level" line per level of the whole run (what
// its table row needs, the level file's hash, the run's plays, the build), one "play" line per play.
// Reading them back checks that they make one whole run: the same levels and build in every file, each
// play once (a line repeated word for word counts once) and none missing, every seed the one its level
// and play give.
#include <string>
#include <vector>

#include "app/Difficulty.h"
#include "game/component/level/LevelData.h"

namespace pinfall {

struct LevelLine {
    int x = 0;
    std::string label;
    uint64_t hash = 0;
    int plays = 0;        // the run's plays per measured player
    bool byLevel = true;  // x is a level number (not a place in a list of files)
    nGame::nGameComponent::nLevel::LevelFacts facts;
    bool hard = false;
    std::string build;  // BuildInfo::Line() of the pinfall that played
};

std::string LevelLineJson(const LevelLine& level);
std::string PlayLineJson(const PlayRecord& play);

struct FarmLines {
    std::vector<LevelLine> levels;  // in order of x
    std::vector<PlayRecord> plays;  // each play once
};

// Reads and checks the lines of `files`; false with the reason ("FILE:LINE: what", or what is missing).
bool ReadFarmLines(const std::vector<std::string>& files, FarmLines& out, std::string& error);

}  // namespace pinfall
