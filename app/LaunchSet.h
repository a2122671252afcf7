#pragma once
// Shapes a run of generated levels into the game's curve: a level planner-2 does not nearly always win is
// made again first (its model of the board misreads it); then each run of the level curve is put in order of
// measured difficulty (how often the matcher loses it; the levels that teach a blocker keep their places),
// its last level becomes the hard one, and every level that moved or changed is played again by the greedy
// bot where it now stands; one it no longer wins there is made again for that place.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/tools/LevelGenerator.h"

namespace pinfall {

struct SetLevel {
    int level = 0;
    nGame::nTools::GeneratedLevel made;
    double score = 0;  // measured difficulty, 0 to 1
};

// `levels` holds consecutive level numbers in order. The matcher plays each `plays` times, `jobs` at a time.
// `say` is told what happens, a line at a time.
void ArrangeRuns(std::vector<SetLevel>& levels, uint64_t seed, int plays, int jobs,
                 const std::filesystem::path& assetsDir, const std::function<void(const std::string&)>& say);

}  // namespace pinfall
