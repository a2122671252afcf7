#include "game/tools/Players.h"

#include <algorithm>
#include <optional>

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "game/GameSetup.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameLogic.h"
#include "game/controller/HoleSlotParent.h"
#include "game/tools/MoveCandidates.h"
#include "game/tools/Planner.h"
#include "game/tools/PlannerView.h"

namespace nGame::nTools {

using nController::BoxesParent;
using nController::GameLogic;
using nController::HoleSlotParent;

namespace {

using Candidate = MoveCandidates::Candidate;

bool Landing(BoxesParent& queue, HoleSlotParent& row) {
    for (auto& w : row.slots)
        if (auto* slot = w.Get(); slot && slot->IsAnimating) return true;
    if (auto* box = queue.GetCurrentBox())
        for (auto& w : box->slots)
            if (auto* slot = w.Get(); slot && slot->IsAnimating) return true;
    return false;
}

// The round takes taps, and a box takes screws: the current one, or with the extra box open the waiting
// one beside it.
bool Ready(GameLogic& logic, BoxesParent& queue, engine::World& world) {
    if (logic.IsPause() || GetPlayResult(world) != PlayResult::None || queue.isBoxMoving) return false;
    auto* current = queue.GetCurrentBox();
    auto* waiting = logic.isExtraBoxUsed ? queue.GetNextBox() : nullptr;
    // A box whose last slot is taken is about to change, even before its last screw has landed.
    const auto open = [](nGameComponent::nScrewBox::BoxScrew* box) {
        return box && !box->isFullBox && box->GetFreeSlot();
    };
    return open(current) || (waiting != current && open(waiting));
}

class Player final : public PlayBot {
public:
    Player(const PlayerKind& kind, uint64_t seed) : _kind(kind), _random(seed) {}

    std::optional<engine::Vec2> ChooseTap(engine::World& world) override {
        auto* logic = GameLogic::gInstance(world);
        auto* level = nGameComponent::nLevel::Level::gInstance(world);
        auto* queue = BoxesParent::gInstance(world);
        auto* row = HoleSlotParent::gInstance(world);
        if (!logic || !level || !queue || !row || !Ready(*logic, *queue, world)) return std::nullopt;
        const std::vector<Candidate>& movable = _candidates.Refresh(*logic, *level);
        if (movable.empty()) return std::nullopt;
        auto view = PlannerView::Read(world);
        if (!view) return std::nullopt;
        // The last room in the row waits while a screw is still landing: the box it fills may be leaving.
        if (view->board.rowCap - view->board.rowUsed == 1 && Landing(*queue, *row)) return std::nullopt;
        if (Chance(_kind.slow)) return std::nullopt;
        if (Chance(_kind.careless)) return Any(movable).tap;

        std::vector<const Candidate*> seen;
        for (const auto& c : movable)
            if (!Chance(_kind.overlook)) seen.push_back(&c);
        if (seen.empty()) seen.push_back(&Any(movable));
        std::vector<int> moves;
        for (const Candidate* c : seen)
            if (const auto it = view->index.find(c->screw);
                it != view->index.end() && view->board.CanTap(it->second))
                moves.push_back(it->second);
        // The board's rules see no move here (the row is full, say) but a tap still moves a screw: tap one.
        if (moves.empty())
            return seen[static_cast<size_t>(_random.Range(0, static_cast<int>(seen.size())))]->tap;
        _now = world.GetTime().GetTime();
        const int chosen = Choose(view->board, moves);
        if (chosen == kWait) return std::nullopt;
        for (const Candidate* c : seen)
            if (view->screws[static_cast<size_t>(chosen)] == c->screw) return c->tap;
        return seen.front()->tap;
    }

private:
    bool Chance(double p) { return p > 0 && _random.Value() < p; }

    const Candidate& Any(const std::vector<Candidate>& all) {
        return all[static_cast<size_t>(_random.Range(0, static_cast<int>(all.size())))];
    }

    int Pick(const std::vector<int>& from) {
        return from[static_cast<size_t>(_random.Range(0, static_cast<int>(from.size())))];
    }

    static constexpr int kWait = -2;

    // The screw to tap, or kWait.
    int Choose(const PlannerBoard& board, const std::vector<int>& moves) {
        if (_kind.lookahead == 0) return Match(board, moves);
        if (_kind.lookahead > 0) return Planner::BestWithin(board, moves, _kind.lookahead);
        // The line found last time is tried first, so a board that went as foreseen costs one pass.
        const Planner::Line line = Planner::FindSafestWin(board, kPlannerNodesPerTap, {}, _line);
        if (line.won && std::find(moves.begin(), moves.end(), line.taps.front()) != moves.end())
            return Follow(line);
        // Its next screw is free by the rules but not to the finger yet (a falling bar still over it): wait
        // a little for the board to settle, then make do with the screws a tap takes now.
        if (line.won && (_waitSince < 0 || _now - _waitSince < kPatienceSeconds)) {
            if (_waitSince < 0) _waitSince = _now;
            _line = line.taps;
            return kWait;
        }
        const Planner::Line now = Planner::FindSafestWin(board, kPlannerNodesPerTap, moves, _line);
        if (now.won) return Follow(now);
        const int best = Planner::BestWithin(board, moves, 3);
        // A tap that loses on the spot is worth a longer wait, while the line that needs none still holds.
        PlannerBoard next = board;
        next.Tap(best);
        if (next.lost && line.won && _now - _waitSince < kLastResortSeconds) return kWait;
        _line.clear();
        _waitSince = -1;
        return best;
    }

    int Follow(const Planner::Line& line) {
        _waitSince = -1;
        _line.assign(line.taps.begin() + 1, line.taps.end());
        return line.taps.front();
    }

    // The current box's colour when there is one; else what the waiting box wants; else anything.
    int Match(const PlannerBoard& board, const std::vector<int>& moves) {
        std::vector<int> fits, wanted;
        const auto& screws = board.GetLayout().screws;
        const int next = board.box + 1 < board.boxes.size() ? board.boxes[board.box + 1].colour : -1;
        for (int s : moves) {
            if (board.Fits(s)) fits.push_back(s);
            if (screws[static_cast<size_t>(s)].colour == next) wanted.push_back(s);
        }
        return Pick(!fits.empty() ? fits : !wanted.empty() ? wanted : moves);
    }

    const PlayerKind _kind;
    engine::Random _random;
    MoveCandidates _candidates;
    std::vector<int> _line;
    double _now = 0, _waitSince = -1;
    static constexpr double kPatienceSeconds = 1.5, kLastResortSeconds = 10;
};

}  // namespace

const std::vector<PlayerKind>& PlayerKinds() {
    static const std::vector<PlayerKind> kinds = {
        {"matcher", 0, 0.04, 0.10, 0.10},
        {"planner-1", 1, 0.03, 0.06, 0.08},
        {"planner-2", 2, 0.02, 0.04, 0.06},
        {"planner-3", 3, 0.01, 0.02, 0.05},
        {"planner", PlayerKind::kWholeLine, 0, 0, 0},
    };
    return kinds;
}

const PlayerKind* FindPlayer(std::string_view name) {
    for (const PlayerKind& k : PlayerKinds())
        if (name == k.name) return &k;
    return nullptr;
}

std::unique_ptr<PlayBot> CreatePlayer(const PlayerKind& kind, uint64_t seed) {
    return std::make_unique<Player>(kind, seed);
}

PlayerKind Exact(const PlayerKind& kind) {
    PlayerKind out = kind;
    out.careless = out.overlook = out.slow = 0;
    return out;
}

std::optional<Openings> ReadOpenings(engine::World& world, long nodesEach) {
    auto* logic = GameLogic::gInstance(world);
    auto* level = nGameComponent::nLevel::Level::gInstance(world);
    auto* queue = BoxesParent::gInstance(world);
    if (!logic || !level || !queue || !Ready(*logic, *queue, world)) return std::nullopt;
    const auto movable = MoveCandidates::ComputeAll(*logic, *level);
    auto view = PlannerView::Read(world);
    if (movable.empty() || !view) return std::nullopt;
    Openings out;
    out.rowCap = view->board.rowCap;
    for (const auto& c : movable) {
        const auto it = view->index.find(c.screw);
        if (it == view->index.end() || !view->board.CanTap(it->second)) continue;
        PlannerBoard next = view->board;
        next.Tap(it->second);
        ++out.total;
        out.losing += !Planner::FindWin(next, nodesEach).won;
    }
    return out;
}

std::unique_ptr<PlayBot> CreateNamed(std::string_view name, uint64_t seed, bool useBoosters) {
    if (const PlayerKind* kind = FindPlayer(name)) return CreatePlayer(*kind, seed);
    return PlayBot::Create(std::string(name), useBoosters);
}

std::vector<std::string> PlayerNames() {
    std::vector<std::string> out = {"greedy", "random"};
    for (const PlayerKind& k : PlayerKinds()) out.emplace_back(k.name);
    return out;
}

}  // namespace nGame::nTools
