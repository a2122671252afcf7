#include "game/tools/PlayBot.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/World.h"
#include "engine/input/Input.h"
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
#include "game/tools/MoveCandidates.h"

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

// Taps the screw that fits the current box; otherwise parks the screw most likely to be needed soon,
// never filling the last holding slot while something else may still help.
class GreedyBot final : public PlayBot {
public:
    explicit GreedyBot(bool incremental) : _candidates(incremental) {}
    std::optional<engine::Vec2> ChooseTap(engine::World& world) override {
        auto* logic = GameLogic::gInstance(world);
        auto* level = nGameComponent::nLevel::Level::gInstance(world);
        auto* queue = BoxesParent::gInstance(world);
        auto* row = HoleSlotParent::gInstance(world);
        if (!logic || !level || !queue || !row || logic->IsPause() ||
            GetPlayResult(world) != PlayResult::None)
            return std::nullopt;
        auto* current = queue->GetCurrentBox();
        // A box change is coming: its screws may be on the board now, so wait for it.
        const bool boxOpen = current && !current->isFullBox && !queue->isBoxMoving;
        if (!boxOpen) return std::nullopt;
        const auto& movable = _candidates.Get(*logic, *level);
        if (movable.empty()) return std::nullopt;
        for (const auto& c : movable)
            if (current->ScrewId == c.screw->ScrewId && current->GetMatchSlot(c.screw)) return c.tap;
        int free = 0;
        std::map<int, int> waiting;
        for (auto& w : row->slots)
            if (auto* slot = w.Get()) {
                if (slot->IsEmpty())
                    ++free;
                else
                    ++waiting[slot->screw->ScrewId];
            }
        if (free == 0) return std::nullopt;
        if (free == 1 && AnyFlight(*row)) return std::nullopt;
        const std::vector<int> upcoming = UpcomingColours(*queue);
        const Candidate* best = nullptr;
        int bestScore = -1;
        for (const auto& c : movable) {
            const int need =
                c.screw->linkScrew && c.screw->linkScrew->currentState == eScrewState::InBar ? 2 : 1;
            if (need > free) continue;
            int score = 0;
            for (size_t i = 0; i < upcoming.size(); ++i)
                if (upcoming[i] == c.screw->ScrewId) {
                    score = std::max(score, 1000 - static_cast<int>(i) * 100);
                    break;
                }
            score += waiting[c.screw->ScrewId] * 10 + c.screw->GetLayer();
            if (score > bestScore) {
                bestScore = score;
                best = &c;
            }
        }
        return best ? std::optional<engine::Vec2>(best->tap) : std::nullopt;
    }

private:
    CandidateSource _candidates;

    static std::vector<int> UpcomingColours(BoxesParent& queue) {
        std::vector<int> out;
        for (auto& w : queue.boxes)
            if (auto* b = w.Get()) out.push_back(b->ScrewId);
        return out;
    }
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

}  // namespace

bool TapWorldPoint(engine::World& world, engine::Vec2 point) {
    auto* camera = engine::Camera::GetMain(world);
    if (!camera) return false;
    const engine::Vec3 s = camera->WorldToScreenPoint({point.x, point.y, 0});
    world.GetInput().QueueTap({s.x, s.y});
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

std::unique_ptr<PlayBot> PlayBot::Create(const std::string& kind, Candidates candidates) {
    const bool incremental = candidates == Candidates::Incremental;
    if (kind == "greedy") return std::make_unique<GreedyBot>(incremental);
    if (kind == "random") return std::make_unique<RandomBot>(incremental);
    return nullptr;
}

}  // namespace nGame::nTools
