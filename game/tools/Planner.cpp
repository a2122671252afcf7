/*
 * Picks taps by playing them on copies of a PlannerBoard; the caller's board is left as it was.
 * FindWin runs a depth-first Search for a whole winning line, and FindSafestWin repeats it under a
 * rising limit on the row. BestWithin looks a fixed number of taps ahead instead and compares the
 * boards it reaches by Score. Both approaches narrow their choices through Branches.
 */
#include "game/tools/Planner.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <unordered_set>

namespace nGame::nTools {

namespace {

// Where a search may go from a board: the taps into the box when there are any, else every tap. A
// ticking bomb makes every move count, so parking the bomb itself stays a choice beside them.
std::vector<int> Branches(const PlannerBoard& b, const std::vector<int>& all) {
    // With moves 2, 5 and 7, where 5 fits and 7 carries a bomb, the result is 5 and 7. If nothing
    // fitted, all three would come back: a bomb alone does not narrow the choice.
    std::vector<int> narrow;
    for (int s : all)
        if (b.Fits(s) || b.BombLeft(s) > 0) narrow.push_back(s);
    bool fits = false;
    for (int s : narrow) fits |= b.Fits(s);
    return fits ? narrow : all;
}

// How many boxes from the current one until the queue next takes this screw (a large number: never).
int NeededIn(const PlannerBoard& b, int s) {
    const auto& sc = b.GetLayout().screws[static_cast<size_t>(s)];
    for (size_t i = b.box; i < b.boxes.size(); ++i)
        if (b.boxes[i].colour == sc.colour && b.boxes[i].free[static_cast<size_t>(sc.shape)] > 0)
            return static_cast<int>(i - b.box);
    return 1000;
}

class Search {
public:
    Search(long maxNodes, const std::vector<int>& hint, int rowLimit)
        : _maxNodes(maxNodes), _hint(hint), _rowLimit(rowLimit) {}

    bool Run(const PlannerBoard& b, const std::vector<int>& moves, std::vector<int>& line) {
        if (b.Won()) return true;
        // The hash goes in last, so a board refused for its row or the budget is not marked as
        // seen. A board that fails under one row limit may win under a higher one, so _seen must
        // not outlive a single limit.
        if (b.lost || b.rowUsed > _rowLimit || _nodes >= _maxNodes || !_seen.insert(b.Hash()).second)
            return false;
        std::vector<int> order = Planner::Ordered(b, Branches(b, moves));
        // The line found last time goes first while it still applies.
        if (line.size() < _hint.size()) {
            const int h = _hint[line.size()];
            if (const auto it = std::find(order.begin(), order.end(), h); it != order.end())
                std::rotate(order.begin(), it, it + 1);
        }
        for (int s : order) {
            if (_nodes >= _maxNodes) return false;
            ++_nodes;
            PlannerBoard next = b;
            next.Tap(s);
            line.push_back(s);
            // On success the taps stay in line as the answer; on failure each push is undone, so
            // line matches the path to the board at hand.
            if (Run(next, next.Moves(), line)) return true;
            line.pop_back();
        }
        return false;
    }
    long Nodes() const { return _nodes; }

private:
    long _maxNodes;
    long _nodes = 0;
    const std::vector<int>& _hint;
    int _rowLimit;
    std::unordered_set<uint64_t> _seen;
};

double Best(const PlannerBoard& b, int depth) {
    if (b.Over() || depth <= 0) return Planner::Score(b);
    const std::vector<int> moves = b.Moves();
    if (moves.empty()) return Planner::Score(b);
    double best = -std::numeric_limits<double>::infinity();
    for (int s : Branches(b, moves)) {
        PlannerBoard next = b;
        next.Tap(s);
        best = std::max(best, Best(next, depth - 1));
        if (best >= 1e9) break;
    }
    return best;
}

}  // namespace

Planner::Line Planner::FindWin(const PlannerBoard& board, long maxNodes, const std::vector<int>& first,
                               const std::vector<int>& hint, int rowLimit) {
    Line out;
    Search search(maxNodes, hint, rowLimit);
    out.won = search.Run(board, first.empty() ? board.Moves() : first, out.taps);
    if (!out.won) out.taps.clear();
    out.nodes = search.Nodes();
    return out;
}

Planner::Line Planner::FindSafestWin(const PlannerBoard& board, long maxNodes, const std::vector<int>& first,
                                     const std::vector<int>& hint) {
    Line out;
    long spent = 0;
    // With 2 screws in a row of 5, the limits tried are 2, 3 and 4. A lower one would refuse the
    // starting board, and a row that reaches 5 without winning is lost anyway. The passes share
    // one budget through spent.
    for (int limit = std::max(1, board.rowUsed); limit < board.rowCap && spent < maxNodes; ++limit) {
        Line line = FindWin(board, maxNodes - spent, first, hint, limit);
        spent += line.nodes;
        if (line.won) {
            line.nodes = spent;
            return line;
        }
    }
    out.nodes = spent;
    return out;
}

int Planner::BestWithin(const PlannerBoard& board, const std::vector<int>& first, int depth) {
    int chosen = -1;
    double best = -std::numeric_limits<double>::infinity();
    for (int s : Ordered(board, first)) {
        PlannerBoard next = board;
        next.Tap(s);
        const double v = Best(next, depth - 1);
        // Strictly greater keeps the earlier tap of Ordered on a tie. A lost board's -1e12 still
        // beats minus infinity, so a non-empty `first` gives a tap even when each one loses.
        if (v > best) {
            best = v;
            chosen = s;
        }
    }
    return chosen;
}

std::vector<int> Planner::Ordered(const PlannerBoard& b, std::vector<int> moves) {
    struct Key {
        int group, need, bomb, frees;
    };
    const auto key = [&b](int s) {
        const int bomb = b.BombLeft(s) > 0 ? b.BombLeft(s) : 1000;
        return Key{b.Fits(s) ? 0 : 1, b.Fits(s) ? 0 : NeededIn(b, s), bomb, -b.Frees(s)};
    };
    // Box fit decides first, then the shortest bomb, the soonest need and the most screws freed
    // (negated, so more sorts earlier). Stability keeps ties in the caller's order.
    std::stable_sort(moves.begin(), moves.end(), [&key](int x, int y) {
        const Key a = key(x), c = key(y);
        if (a.group != c.group) return a.group < c.group;
        if (a.bomb != c.bomb) return a.bomb < c.bomb;
        if (a.need != c.need) return a.need < c.need;
        return a.frees < c.frees;
    });
    return moves;
}

// One, two and three screws in the row cost 90, 240 and 450, so each further one adds 60 more than
// the last did.
double Planner::Score(const PlannerBoard& b) {
    if (b.lost) return -1e12;
    if (b.Won()) return 1e12;
    // The row is what loses: each screw held there costs more than the one before.
    double score = -100.0 * b.SlotsLeft() - 60.0 * b.rowUsed - 30.0 * b.rowUsed * b.rowUsed;
    int lowestBomb = 1000;
    for (size_t i = 0; i < b.ScrewCount(); ++i) {
        if (b.place[i] != PlannerBoard::Place::Board) continue;
        const int s = static_cast<int>(i);
        if (b.CanTap(s)) score += b.Fits(s) ? 8.0 : 2.0;
        if (b.BombLeft(s) > 0) lowestBomb = std::min(lowestBomb, b.BombLeft(s));
    }
    // Boxes soon due whose screws still lie buried (covered or iced): better dug out before they are due.
    static constexpr double kBuried[] = {60.0, 30.0, 15.0};
    for (size_t k = 0; k < std::size(kBuried) && b.box + k < b.boxes.size(); ++k) {
        const PlannerBoard::Box& due = b.boxes[b.box + k];
        int need = 0;
        for (uint8_t v : due.free) need += v;
        int ready = 0;
        if (due.colour >= 0 && due.colour < static_cast<int>(b.waiting.size()))
            for (uint8_t v : b.waiting[static_cast<size_t>(due.colour)]) ready += v;
        // A box needing 3, with 1 screw waiting and 1 open on the board, is one short: 60 off if
        // it is current, 30 if it is next. Colour alone is matched here, not shape.
        for (size_t i = 0; i < b.ScrewCount() && ready < need; ++i)
            ready += b.place[i] == PlannerBoard::Place::Board &&
                     b.GetLayout().screws[i].colour == due.colour && !b.Iced(static_cast<int>(i)) &&
                     b.Uncovered(static_cast<int>(i));
        score -= kBuried[k] * std::max(0, need - ready);
    }
    // One room left in the row is one careless tap from a loss.
    if (b.rowCap - b.rowUsed <= 1) score -= 150.0;
    // BombLeft is at least 1 for a bomb, so this never divides by zero: 200 off at one move left,
    // 100 at two.
    if (lowestBomb <= 2) score -= 200.0 / lowestBomb;
    return score;
}

}  // namespace nGame::nTools
