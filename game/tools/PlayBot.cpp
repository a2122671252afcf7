#include "game/tools/PlayBot.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/GameSetup.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/config/LayerMaskManager.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameLogic.h"
#include "game/controller/HoleSlotParent.h"
#include "game/rules/RoundRules.h"
#include "game/rules/TapRules.h"
#include "game/tools/BotBoosters.h"
#include "game/tools/MoveCandidates.h"
#include "game/ui/BoardFraming.h"

namespace nGame::nTools {

using nController::BoxesParent;
using nController::GameLogic;
using nController::HoleSlotParent;
using nGameComponent::nScrew::Screw;

namespace {

using Candidate = MoveCandidates::Candidate;

// The screws a tap would move now: kept up to date between calls, or (the reference) asked afresh.
class CandidateSource {
public:
    explicit CandidateSource(bool incremental) : _incremental(incremental) {}
    const std::vector<Candidate>& Get(GameLogic& logic, nGameComponent::nLevel::Level& level) {
        if (_incremental) return _cache.Refresh(logic, level);
        _fresh = MoveCandidates::ComputeAll(logic, level);
        return _fresh;
    }

private:
    bool _incremental;
    MoveCandidates _cache;
    std::vector<Candidate> _fresh;
};

bool AnyFlight(HoleSlotParent& row) {
    for (auto& w : row.slots)
        if (auto* slot = w.Get(); slot && slot->IsAnimating) return true;
    return false;
}

bool AnyFlightInto(nGameComponent::nScrewBox::BoxScrew& box) {
    for (auto& w : box.slots)
        if (auto* slot = w.Get(); slot && slot->IsAnimating) return true;
    return false;
}

// A live bomb's counter, or "none" for any other screw.
constexpr int kNoBomb = 1 << 20;
int BombCount(const Screw& s) {
    return s.isBomb ? s.bombCounter : kNoBomb;
}

// The lowest counter of the bombs that will count down with the next move (uncovered, on the board).
int LowestTicking(nGameComponent::nLevel::Level& level) {
    int lowest = kNoBomb;
    for (Screw* s : level.GetScrew()) {
        if (!s->isBomb || s->currentState != eScrewState::InBar) continue;  // spares the covered test
        nRules::ScrewFacts f = s->OwnFacts();
        f.covered = s->IsBlocked();
        if (nRules::RoundRules::AdvancedByMove(f).tickBomb) lowest = std::min(lowest, s->bombCounter);
    }
    return lowest;
}

// A tap on this screw moves its rope partner too: two moves.
bool MovesTwo(const Screw& s) {
    return s.linkScrew && s.linkScrew->currentState == eScrewState::InBar;
}

// Taps the screw that fits the current box; otherwise parks the screw most likely to be needed soon,
// never filling the last holding slot while something else may still help. Bombs come first when a
// counter runs low, the lowest counter first. With boosters, it reaches for one when the box has no move.
class GreedyBot final : public PlayBot {
public:
    GreedyBot(bool incremental, bool useBoosters) : _candidates(incremental) {
        if (useBoosters) _boosters.emplace();
    }
    int BoostersUsed() const override { return _boosters ? _boosters->Used() : 0; }

    std::optional<engine::Vec2> ChooseTap(engine::World& world) override {
        auto* logic = GameLogic::gInstance(world);
        auto* level = nGameComponent::nLevel::Level::gInstance(world);
        auto* queue = BoxesParent::gInstance(world);
        auto* row = HoleSlotParent::gInstance(world);
        if (!logic || !level || !queue || !row || GetPlayResult(world) != PlayResult::None)
            return std::nullopt;
        if (_boosters && _boosters->Busy(world)) return _boosters->Next(world, {});
        if (logic->IsPause()) return std::nullopt;
        auto* current = queue->GetCurrentBox();
        // With the extra box open the waiting box takes its colour too.
        auto* waitingBox = logic->isExtraBoxUsed ? queue->GetNextBox() : nullptr;
        // A box change is coming: its screws may be on the board now, so wait for it. A full current box
        // waits for the extra box beside it, which still takes screws.
        const bool boxOpen =
            current && !queue->isBoxMoving &&
            (!current->isFullBox || (waitingBox && waitingBox != current && !waitingBox->isFullBox));
        // Waiting for the box asks nothing of the board: the screws are looked at once it opens.
        if (!boxOpen) return std::nullopt;
        const auto& movable = _candidates.Get(*logic, *level);
        int free = 0;
        std::map<int, int> waiting;
        for (auto& w : row->slots)
            if (auto* slot = w.Get()) {
                if (slot->IsEmpty())
                    ++free;
                else
                    ++waiting[slot->screw->ScrewId];
            }
        const int lowestBomb = LowestTicking(*level);
        nRules::QueueFacts boxes;
        boxes.current = current->Facts();
        if (waitingBox) boxes.next = waitingBox->Facts();
        boxes.isExtraBoxUsed = waitingBox != nullptr;
        const auto fitsCurrent = [&](const Screw& s) {
            return nRules::TapRules::BoxFits(*boxes.current, s.ScrewId, s.screwShape);
        };
        // A bomb that goes off with the next move: take it off the board now, wherever it can go.
        if (lowestBomb <= 1)
            for (const auto& c : movable)
                if (BombCount(*c.screw) == lowestBomb && (fitsCurrent(*c.screw) || free > 0)) return c.tap;
        // Into the box, bombs first (lowest counter), and no rope pair while a bomb has two moves left.
        auto fits = [&](const Screw& s) {
            return nRules::TapRules::BoxPlaceFor(s.ScrewId, s.screwShape, boxes).InBox();
        };
        const Candidate* fit = nullptr;
        for (const auto& c : movable) {
            if (!fits(*c.screw)) continue;
            if (lowestBomb <= 2 && MovesTwo(*c.screw) && !c.screw->isBomb) continue;
            if (!fit || BombCount(*c.screw) < BombCount(*fit->screw)) fit = &c;
        }
        if (fit) return fit->tap;
        if (_boosters) {
            BotBoosters::Board board;
            board.freeSlots = free;
            for (const auto& c : movable) board.movable.push_back(c.screw);
            if (auto tap = _boosters->Next(world, board)) return tap;
        }
        if (movable.empty() || free == 0) return std::nullopt;
        // The last slot waits while a screw is still landing: the box it fills may be about to leave.
        if (free == 1 && (AnyFlight(*row) || AnyFlightInto(*current))) return std::nullopt;
        const std::vector<int> upcoming = UpcomingColours(*queue);
        const Candidate* best = nullptr;
        long long bestScore = std::numeric_limits<long long>::min();
        for (const auto& c : movable) {
            const int need = MovesTwo(*c.screw) ? 2 : 1;
            if (need > free || (lowestBomb <= 2 && need == 2)) continue;
            long long score = 0;
            for (size_t i = 0; i < upcoming.size(); ++i)
                if (upcoming[i] == c.screw->ScrewId) {
                    score = std::max(score, 1000 - static_cast<long long>(i) * 100);
                    break;
                }
            score += waiting[c.screw->ScrewId] * 10LL + c.screw->GetLayer();
            // A bomb soon to go is worth more off the board than any plan.
            if (c.screw->isBomb && lowestBomb <= 3 && c.screw->bombCounter == lowestBomb) score += 100000LL;
            if (score > bestScore) {
                bestScore = score;
                best = &c;
            }
        }
        return best ? std::optional<engine::Vec2>(best->tap) : std::nullopt;
    }

private:
    static std::vector<int> UpcomingColours(BoxesParent& queue) {
        std::vector<int> out;
        for (auto& w : queue.boxes)
            if (auto* b = w.Get()) out.push_back(b->ScrewId);
        return out;
    }
    CandidateSource _candidates;
    std::optional<BotBoosters> _boosters;
};

// Taps any screw a tap would move, uniformly.
class RandomBot final : public PlayBot {
public:
    explicit RandomBot(bool incremental) : _candidates(incremental) {}
    std::optional<engine::Vec2> ChooseTap(engine::World& world) override {
        auto* logic = GameLogic::gInstance(world);
        auto* level = nGameComponent::nLevel::Level::gInstance(world);
        if (!logic || !level || logic->IsPause() || GetPlayResult(world) != PlayResult::None)
            return std::nullopt;
        const auto& movable = _candidates.Get(*logic, *level);
        if (movable.empty()) return std::nullopt;
        return movable[static_cast<size_t>(world.GetRandom().Range(0, static_cast<int>(movable.size())))].tap;
    }

private:
    CandidateSource _candidates;
};

// Follows its inner bot, but now and then taps any screw a tap would move, as a hurried player does.
class NoisyBot final : public PlayBot {
public:
    NoisyBot(std::unique_ptr<PlayBot> inner, double noise, uint64_t seed)
        : _inner(std::move(inner)), _noise(noise), _random(seed) {}

    std::optional<engine::Vec2> ChooseTap(engine::World& world) override {
        const auto chosen = _inner->ChooseTap(world);
        if (!chosen || _random.Value() >= _noise) return chosen;
        auto* logic = GameLogic::gInstance(world);
        auto* level = nGameComponent::nLevel::Level::gInstance(world);
        if (!logic || !level) return chosen;
        const auto& movable = _candidates.Get(*logic, *level);
        if (movable.empty()) return chosen;
        return movable[static_cast<size_t>(_random.Range(0, static_cast<int>(movable.size())))].tap;
    }
    int BoostersUsed() const override { return _inner->BoostersUsed(); }

private:
    std::unique_ptr<PlayBot> _inner;
    double _noise;
    engine::Random _random;
    CandidateSource _candidates{true};
};

}  // namespace

bool TapWorldPoint(engine::World& world, engine::Vec2 point) {
    engine::Vec2 screen;
    bool onBoard = false;
    if (!nUI::BoardFraming::TapScreenPoint(world, point, screen, &onBoard)) return false;
    // A tap on the board lands on the very point aimed at, whatever the frame (and its rounding).
    world.GetInput().QueueTap(screen, onBoard ? std::optional<engine::Vec2>(point) : std::nullopt);
    return true;
}

std::optional<engine::Vec2> BotPacer::BeforeFrame(engine::World& world) {
    if (!_bot || GetPlayResult(world) != PlayResult::None) return std::nullopt;
    const double next = world.GetTime().GetTime() + world.FixedFrameSeconds();
    if (next - _lastTap + 1e-9 < PlayBot::kMinSecondsBetweenTaps) return std::nullopt;
    const auto p = _bot->ChooseTap(world);
    if (!p || !TapWorldPoint(world, *p)) return std::nullopt;
    _lastTap = next;
    return p;
}

std::unique_ptr<PlayBot> PlayBot::WithNoise(std::unique_ptr<PlayBot> inner, double noise, uint64_t seed) {
    if (!inner || noise <= 0) return inner;
    return std::make_unique<NoisyBot>(std::move(inner), noise, seed);
}

std::unique_ptr<PlayBot> PlayBot::Create(const std::string& kind, Candidates candidates, bool useBoosters) {
    const bool incremental = candidates == Candidates::Incremental;
    if (kind == "greedy") return std::make_unique<GreedyBot>(incremental, useBoosters);
    if (kind == "random") return std::make_unique<RandomBot>(incremental);
    return nullptr;
}

}  // namespace nGame::nTools
