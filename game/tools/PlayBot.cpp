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

namespace nGame::nTools {

using nGameComponent::nScrew::Screw;
using nController::BoxesParent;
using nController::GameLogic;
using nController::HoleSlotParent;

namespace {

struct Candidate {
    Screw* screw;
    engine::Vec2 tap;
};

// A point where a tap chooses exactly this screw, if there is one near its centre.
std::optional<engine::Vec2> TapPointFor(GameLogic& logic, Screw& s) {
    const engine::Vec2 c = s.GetNode()->GetPosition().XY();
    static const std::array<engine::Vec2, 9> offsets = {engine::Vec2{0, 0},     {0.3f, 0},  {-0.3f, 0},
                                                        {0, 0.3f},            {0, -0.3f}, {0.21f, 0.21f},
                                                        {-0.21f, 0.21f},      {0.21f, -0.21f}, {-0.21f, -0.21f}};
    for (const auto& o : offsets) {
        const engine::Vec2 p = c + o;
        auto* chosen = logic.ChooseAt(p, nConfig::LayerMaskManager::SCREW_LAYER_MASK);
        if (chosen && chosen->GetSceneObject() == s.GetNode()) return p;
    }
    return std::nullopt;
}

// A platform overlay (consent form, full-screen ad) that takes the press first.
bool Covered(engine::World& world, engine::Vec2 worldPoint) {
    auto* camera = engine::Camera::GetMain(world);
    if (!camera) return true;
    const engine::Vec3 s = camera->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0});
    return world.GetUI().BlocksGameInputAt({s.x, s.y});
}

// Every screw a tap would move right now, with where to tap it.
std::vector<Candidate> Movable(GameLogic& logic, nGameComponent::nLevel::Level& level) {
    std::vector<Candidate> out;
    for (Screw* s : level.GetScrew()) {
        if (s->currentState != eScrewState::InBar || !s->GetNode()->IsActiveInHierarchy()) continue;
        const bool accepted = s->isShutter ? s->isShutterOpening : !s->isIce;
        if (!accepted || s->IsBlocked()) continue;
        if (Screw* p = s->linkScrew.Get(); p && p->IsBlocked()) continue;
        if (auto tap = TapPointFor(logic, *s); tap && !Covered(s->GetWorld(), *tap)) out.push_back({s, *tap});
    }
    return out;
}

bool AnyFlight(HoleSlotParent& row) {
    for (auto& w : row.slots)
        if (auto* slot = w.Get(); slot && slot->IsAnimating) return true;
    return false;
}

// Taps the screw that fits the current box; otherwise parks the screw most likely to be needed soon,
// never filling the last holding slot while something else may still help.
class GreedyBot final : public PlayBot {
public:
    std::optional<engine::Vec2> ChooseTap(engine::World& world) override {
        auto* logic = GameLogic::gInstance(world);
        auto* level = nGameComponent::nLevel::Level::gInstance(world);
        auto* queue = BoxesParent::gInstance(world);
        auto* row = HoleSlotParent::gInstance(world);
        if (!logic || !level || !queue || !row || logic->IsPause() ||
            GetPlayResult(world) != PlayResult::None)
            return std::nullopt;
        const auto movable = Movable(*logic, *level);
        if (movable.empty()) return std::nullopt;
        auto* current = queue->GetCurrentBox();
        auto* next = queue->GetNextBox();
        const bool boxOpen = current && !current->isFullBox && !queue->isBoxMoving;
        if (boxOpen)
            for (const auto& c : movable)
                if (current->ScrewId == c.screw->ScrewId && current->GetMatchSlot(c.screw)) return c.tap;
        // A box change is coming: its screws may be on the board now, so wait for it.
        if (!boxOpen) return std::nullopt;
        int free = 0;
        std::map<int, int> waiting;
        for (auto& w : row->slots)
            if (auto* slot = w.Get()) {
                if (slot->IsEmpty()) ++free;
                else ++waiting[slot->screw->ScrewId];
            }
        if (free == 0) return std::nullopt;
        if (free == 1 && AnyFlight(*row)) return std::nullopt;
        const std::vector<int> upcoming = UpcomingColours(*queue);
        const Candidate* best = nullptr;
        int bestScore = -1;
        for (const auto& c : movable) {
            const int need = c.screw->linkScrew && c.screw->linkScrew->currentState == eScrewState::InBar ? 2 : 1;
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
        (void)next;
        return best ? std::optional<engine::Vec2>(best->tap) : std::nullopt;
    }

private:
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
    std::optional<engine::Vec2> ChooseTap(engine::World& world) override {
        auto* logic = GameLogic::gInstance(world);
        auto* level = nGameComponent::nLevel::Level::gInstance(world);
        if (!logic || !level || logic->IsPause() || GetPlayResult(world) != PlayResult::None)
            return std::nullopt;
        const auto movable = Movable(*logic, *level);
        if (movable.empty()) return std::nullopt;
        return movable[static_cast<size_t>(world.GetRandom().Range(0, static_cast<int>(movable.size())))].tap;
    }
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

std::unique_ptr<PlayBot> PlayBot::Create(const std::string& kind) {
    if (kind == "greedy") return std::make_unique<GreedyBot>();
    if (kind == "random") return std::make_unique<RandomBot>();
    return nullptr;
}

}  // namespace nGame::nTools
