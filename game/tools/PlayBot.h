#pragma once
// Bots that play a level headless like a quick human: they only tap screws a tap would accept.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace nGame::nTools {

class PlayBot {
public:
    virtual ~PlayBot() = default;
    // The world point to tap now, or nothing to wait. Called at most once per 0.25 s of game time.
    virtual std::optional<engine::Vec2> ChooseTap(engine::World& world) = 0;
    // "greedy" or "random"; null for any other name.
    static std::unique_ptr<PlayBot> Create(const std::string& kind);
    static constexpr double kMinSecondsBetweenTaps = 0.25;
};

}  // namespace nGame::nTools
