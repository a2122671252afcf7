#pragma once
// Dresses a laid-out board as a designer would, with the level tool's commands: boxes of three
// (RandomBoxData) on a palette of the plan's size, flower-shaped slots (AddScrewShape), screw colours
// handed out least covered first in groups of the plan's size (BoxDataToScrewColor), then ropes, ice,
// shutters and bombs (AddRope, AddIce, AddShutter, AddBomb). A draw that breaks a rule of the plan (a
// taught blocker out of sight, a rope across the board) is drawn again; a board that cannot be dressed
// is turned down with the reason.
#include <filesystem>
#include <optional>
#include <string>

#include "game/component/level/LevelData.h"

namespace nGame::nTools {

struct LevelPlan;

class LevelDresser {
public:
    explicit LevelDresser(std::filesystem::path assetsDir) : _assetsDir(std::move(assetsDir)) {}
    // Ropes join screws at most this far apart, so the rope reads as a tie between neighbours.
    static constexpr float kLongestRope = 4.2f;

    std::optional<nGameComponent::nLevel::LevelRecord> Dress(const nGameComponent::nLevel::LevelRecord& draft,
                                                             const LevelPlan& plan, uint64_t seed,
                                                             std::string& verdict) const;

private:
    std::filesystem::path _assetsDir;
};

}  // namespace nGame::nTools
