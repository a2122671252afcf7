#pragma once
// Searches taps on the planner's board: a whole winning line within a budget of boards tried, or the best
// tap looking a few taps ahead. A tap into the current box is never worse than parking a screw (the box
// takes that colour anyway, and the row stays as it is), so where one exists only those are tried; the
// search branches on what to park. Boards reached twice are tried once. Deterministic: the same board
// and budget give the same answer.
#include <cstdint>
#include <vector>

#include "game/tools/PlannerBoard.h"

namespace nGame::nTools {

class Planner {
public:
    struct Line {
        bool won = false;
        std::vector<int> taps;  // screws to tap, in order (a winning line when `won`)
        long nodes = 0;         // boards tried
    };
    // A line that wins from `board`: its first tap one of `first` (every move when empty), `hint` tried
    // first where it still applies, never holding more than `rowLimit` screws in the row. Gives up after
    // `maxNodes` boards.
    static Line FindWin(const PlannerBoard& board, long maxNodes, const std::vector<int>& first = {},
                        const std::vector<int>& hint = {}, int rowLimit = 1 << 20);
    // The winning line that holds the fewest screws in the row at once, within `maxNodes` boards in all:
    // the one with the most room for what the abstract board cannot foresee (a bar that swings over a
    // screw instead of falling away).
    static Line FindSafestWin(const PlannerBoard& board, long maxNodes, const std::vector<int>& first = {},
                              const std::vector<int>& hint = {});
    // The tap of `first` whose best board within `depth` taps (this one included) scores highest; -1 when
    // `first` is empty.
    static int BestWithin(const PlannerBoard& board, const std::vector<int>& first, int depth);
    // `moves` in the order a search tries them: into the box first (bombs about to go first), then the
    // screws whose colour the queue needs soonest, those that free the most, the rest.
    static std::vector<int> Ordered(const PlannerBoard& board, std::vector<int> moves);
    // How promising a board is: a win highest, a loss lowest, else the slots still to fill, the row's
    // room and the taps into the box at hand.
    static double Score(const PlannerBoard& board);
};

}  // namespace nGame::nTools
