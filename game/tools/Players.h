#pragma once
// Simulated players of graded skill. The matcher taps a screw of the current box's colour when it sees
// one and otherwise parks what the waiting box wants, or anything; planner-1, -2 and -3 look that many
// taps ahead on the planner's board; the planner searches for a whole winning line (the judge of levels).
// Each may err as people do: a careless tap on any free screw, a free screw it overlooks, a slow tap. A
// player never stops while a tap would move a screw. All of a player's own draws come from the seed it
// is made with (the difficulty runs give each play its own, from the level, the player and the play).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/tools/PlayBot.h"

namespace engine {
class World;
}

namespace nGame::nTools {

struct PlayerKind {
    const char* name;
    int lookahead;    // taps looked ahead; 0: none (the matcher); kWholeLine: a whole winning line
    double careless;  // a tap goes to any free screw instead
    double overlook;  // each free screw goes unseen for one choice
    double slow;      // the player takes one more beat before tapping
    static constexpr int kWholeLine = -1;
};

// matcher, planner-1, planner-2, planner-3, planner.
const std::vector<PlayerKind>& PlayerKinds();
// The kind of this name, or null.
const PlayerKind* FindPlayer(std::string_view name);
// A player of this kind; `seed` drives its errors alone, never the game's own draws.
std::unique_ptr<PlayBot> CreatePlayer(const PlayerKind& kind, uint64_t seed);
// The kind without its errors: what its search alone does.
PlayerKind Exact(const PlayerKind& kind);

// The taps that open the round, and how many of them lose on the planner's board (no win found).
struct Openings {
    int total = 0, losing = 0;
    int rowCap = 0;  // holding slots
};
// Read once the round takes taps; nothing before.
std::optional<Openings> ReadOpenings(engine::World& world, long nodesEach);

// A player or a bot (greedy, random) by name, or null. Only the greedy bot works boosters.
std::unique_ptr<PlayBot> CreateNamed(std::string_view name, uint64_t seed, bool useBoosters = false);
// Every name CreateNamed knows.
std::vector<std::string> PlayerNames();

// Boards the whole-line planner tries for each tap before it settles for three taps of lookahead.
inline constexpr long kPlannerNodesPerTap = 40000;

}  // namespace nGame::nTools
