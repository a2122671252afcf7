#pragma once
// What the generator asks of a candidate level while designing for a difficulty target: how often a
// simulated player of some skill wins it, and whether it can be won at all. Each play's seed follows from
// (the level file's hash, the player, the play number), so a candidate's figures never depend on what
// else is measured beside it or in which order.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/component/level/LevelData.h"

namespace nGame::nTools {

enum class SimPlayer { Matcher, Planner1, Planner2, Planner3 };
const char* SimPlayerName(SimPlayer p);

// The level file's text hashed (FNV-1a, 64 bit): the same level gives the same number on any machine.
uint64_t LevelHash(const nGameComponent::nLevel::LevelRecord& record);
// The seed of one play.
uint64_t PlaySeed(uint64_t levelHash, SimPlayer player, int play);

class CandidateJudge {
public:
    virtual ~CandidateJudge() = default;
    // The share of `plays` plays that `player` wins, playing the candidate as level `level`.
    virtual double WinRate(const nGameComponent::nLevel::LevelRecord& candidate, int level, SimPlayer player,
                           int plays) const = 0;
    // True when a winning line is known.
    virtual bool Winnable(const nGameComponent::nLevel::LevelRecord& candidate, int level) const = 0;
};

// Backed by the game's simulated players (Players.h): the matcher and planner-1/2/3 with their errors,
// each play seeded from the level, the player and the play; a level is winnable when the planner that
// judges `pinfall validate` wins it.
class BotJudge final : public CandidateJudge {
public:
    explicit BotJudge(std::filesystem::path assetsDir) : _assetsDir(std::move(assetsDir)) {}
    std::function<bool()> stop;
    double WinRate(const nGameComponent::nLevel::LevelRecord& candidate, int level, SimPlayer player,
                   int plays) const override;
    bool Winnable(const nGameComponent::nLevel::LevelRecord& candidate, int level) const override;

private:
    std::filesystem::path _assetsDir;
};

}  // namespace nGame::nTools
