#include "game/tools/TargetJudge.h"

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "game/GameSetup.h"
#include "game/component/hole/HoleSlot.h"
#include "game/component/level/Level.h"
#include "game/component/level/LevelFile.h"
#include "game/component/screw/Screw.h"
#include "game/component/screwbox/BoxScrew.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameLogic.h"
#include "game/controller/HoleSlotParent.h"
#include "game/tools/BoardRun.h"
#include "game/tools/MoveCandidates.h"
#include "game/tools/PlayBot.h"

namespace nGame::nTools {

using nGameComponent::nLevel::LevelRecord;

namespace {

// Careless taps of each planner: the further a player looks ahead, the steadier its hand.
double PlannerNoise(SimPlayer p) {
    switch (p) {
        case SimPlayer::Planner1:
            return 0.1;
        case SimPlayer::Planner2:
            return 0.04;
        default:
            return 0.0;
    }
}

class MatcherBot final : public PlayBot {
public:
    explicit MatcherBot(uint64_t seed) : _random(seed) {}
    std::optional<engine::Vec2> ChooseTap(engine::World& world) override {
        auto* logic = nController::GameLogic::gInstance(world);
        auto* level = nGameComponent::nLevel::Level::gInstance(world);
        auto* queue = nController::BoxesParent::gInstance(world);
        auto* row = nController::HoleSlotParent::gInstance(world);
        if (!logic || !level || !queue || !row || logic->IsPause() ||
            GetPlayResult(world) != PlayResult::None)
            return std::nullopt;
        auto* box = queue->GetCurrentBox();
        if (!box || box->isFullBox || queue->isBoxMoving) return std::nullopt;
        const auto& movable = _candidates.Refresh(*logic, *level);
        for (const auto& c : movable)
            if (c.screw->ScrewId == box->ScrewId && box->GetMatchSlot(c.screw)) return c.tap;
        int free = 0;
        for (auto& w : row->slots)
            if (auto* slot = w.Get(); slot && slot->IsEmpty()) ++free;
        if (movable.empty() || free == 0) return std::nullopt;
        return movable[static_cast<size_t>(_random.Range(0, static_cast<int>(movable.size())))].tap;
    }

private:
    engine::Random _random;
    MoveCandidates _candidates;
};

}  // namespace

const char* SimPlayerName(SimPlayer p) {
    switch (p) {
        case SimPlayer::Matcher:
            return "matcher";
        case SimPlayer::Planner1:
            return "planner-1";
        case SimPlayer::Planner2:
            return "planner-2";
        case SimPlayer::Planner3:
            return "planner-3";
    }
    return "";
}

uint64_t LevelHash(const LevelRecord& record) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : nGameComponent::nLevel::WriteLevelText(record)) h = (h ^ c) * 0x100000001B3ull;
    return h;
}

uint64_t PlaySeed(uint64_t levelHash, SimPlayer player, int play) {
    uint64_t z = levelHash + 0x9E3779B97F4A7C15ull * (static_cast<uint64_t>(player) * 100003ull +
                                                      static_cast<uint64_t>(play) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::unique_ptr<PlayBot> BotJudge::Matcher(uint64_t seed) {
    return std::make_unique<MatcherBot>(seed);
}

double BotJudge::WinRate(const LevelRecord& candidate, int level, SimPlayer player, int plays) const {
    if (plays <= 0) return 0;
    const auto shared = std::make_shared<const LevelRecord>(candidate);
    const uint64_t hash = LevelHash(candidate);
    int won = 0;
    for (int i = 0; i < plays; ++i) {
        if (stop && stop()) return 0;
        const uint64_t seed = PlaySeed(hash, player, i);
        ProbeOptions probe;
        probe.assetsDir = _assetsDir;
        probe.level = level;
        probe.seed = seed;
        probe.stop = stop;
        probe.maxSeconds = 300;
        if (player == SimPlayer::Matcher) {
            probe.bot = [seed] { return Matcher(seed ^ 0x4D41544348ull); };
        } else {
            probe.noise = PlannerNoise(player);
            probe.botSeed = seed;
        }
        won += ProbeLevel(shared, probe).result == PlayResult::Win;
    }
    return static_cast<double>(won) / plays;
}

bool BotJudge::Winnable(const LevelRecord& candidate, int level) const {
    ProbeOptions probe;
    probe.assetsDir = _assetsDir;
    probe.level = level;
    probe.stop = stop;
    return ProbeLevel(std::make_shared<const LevelRecord>(candidate), probe).result == PlayResult::Win;
}

}  // namespace nGame::nTools
