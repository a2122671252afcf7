#pragma once
// How the greedy bot works the boosters, as a player would: through the HUD's buttons and popups. It
// reaches for one only when the current box has no move: the extra box when a screw fits the waiting
// box; and once the holding row is about to fill, the hammer when a screw the box needs lies under
// glass, else the drill. With an empty stock it buys one in the shop if the coins allow.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/config/TypeBooster.h"

namespace engine {
class World;
class Node;
}  // namespace engine
namespace nGame::nGameComponent::nScrew {
class Screw;
}

namespace nGame::nTools {

class BotBoosters {
public:
    // What the bot sees of the board this turn.
    struct Board {
        bool boxFits = false;                                 // some movable screw fits the current box
        int freeSlots = 0;                                    // empty holding slots
        std::vector<nGameComponent::nScrew::Screw*> movable;  // screws a tap would move now
    };

    // A world point to tap now to go on with a booster (a button, a popup, the bar to break), or none.
    std::optional<engine::Vec2> Next(engine::World& world, const Board& board);
    // True while a booster is under way (a popup open, the hammer armed or striking, the drill running,
    // the boxes still moving after the extra box); the bot taps nothing else meanwhile.
    bool Busy(engine::World& world) const;
    // Boosters spent so far.
    int Used() const { return _used; }

    // The world point whose screen position is the centre of a UI node.
    static std::optional<engine::Vec2> WorldPointOf(engine::World& world, engine::Node* ui);

private:
    std::optional<engine::Vec2> Press(engine::World& world, TypeBooster type);
    std::optional<TypeBooster> Wanted(engine::World& world, const Board& board);

    std::optional<TypeBooster> _buying;     // the shop is open for this booster
    std::optional<engine::Vec2> _hammerAt;  // where the armed hammer should strike
    int _used = 0;
    double _settleUntil = -1;  // game time until which the last booster is still taking effect
};

}  // namespace nGame::nTools
