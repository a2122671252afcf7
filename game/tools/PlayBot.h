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
    // How a bot learns which screws it may tap: kept up to date as the board changes, or (the
    // reference that tests hold the first against) asked of every screw on every call.
    enum class Candidates { Incremental, Straightforward };
    // Boosters the bot has spent.
    virtual int BoostersUsed() const { return 0; }
    // "greedy" or "random"; null for any other name. Only the greedy bot works boosters, and only when
    // asked to (it then presses the HUD's booster buttons and buys in the shop like a player).
    static std::unique_ptr<PlayBot> Create(const std::string& kind,
                                           Candidates candidates = Candidates::Incremental,
                                           bool useBoosters = false);
    static std::unique_ptr<PlayBot> Create(const std::string& kind, bool useBoosters) {
        return Create(kind, Candidates::Incremental, useBoosters);
    }
    // A less careful player: `inner` chooses, and each tap it chooses goes, with probability `noise`, to a
    // random screw a tap would move instead. `seed` drives these draws alone; the game's own stay put.
    static std::unique_ptr<PlayBot> WithNoise(std::unique_ptr<PlayBot> inner, double noise, uint64_t seed);
    static constexpr double kMinSecondsBetweenTaps = 0.25;
};

// Queues a tap at a world point through the main camera, the way a finger would; false without a camera.
bool TapWorldPoint(engine::World& world, engine::Vec2 point);

// Plays a bot at a quick human's pace: before each frame it asks the bot at most once per
// kMinSecondsBetweenTaps of game time and sends the tap it chose.
class BotPacer {
public:
    explicit BotPacer(std::unique_ptr<PlayBot> bot) : _bot(std::move(bot)) {}
    // The world point tapped for the coming frame, if any.
    std::optional<engine::Vec2> BeforeFrame(engine::World& world);
    explicit operator bool() const { return static_cast<bool>(_bot); }
    int BoostersUsed() const { return _bot ? _bot->BoostersUsed() : 0; }

private:
    std::unique_ptr<PlayBot> _bot;
    double _lastTap = -1e9;
};

}  // namespace nGame::nTools
