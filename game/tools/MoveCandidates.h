#pragma once
// The bots' view of the board: every screw a tap would move right now and where to tap it. Asking each
// screw afresh costs a covered test and up to nine tap probes, every frame; instead each screw's two
// answers are kept until it moves or a shape near it changes (the physics module stamps every collider
// whose shapes moved, were rebuilt or went), so a frame where nothing moved costs one pass over the
// screws' plain flags. Whether a screw can move is the play rules' answer (game/rules/TapRules) over its
// own state and its covered facts; only those facts are cached here. A blocker rule on a screw's own
// state needs nothing here; one that depends on shapes nearby gets a cached fact of its own beside the
// covered test, cleared in Forget() like it. ComputeAll() asks the same rules without any memory.
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Bounds2D.h"

namespace engine {
class Collider2D;
class Node;
class World;
}  // namespace engine

namespace nGame::nController {
class GameLogic;
}
namespace nGame::nGameComponent::nLevel {
class Level;
}
namespace nGame::nGameComponent::nScrew {
class Screw;
}

namespace nGame::nTools {

class MoveCandidates {
public:
    struct Candidate {
        nGameComponent::nScrew::Screw* screw;
        engine::Vec2 tap;
    };

    // Every screw a tap would move right now, in the level's screw order, with where to tap it.
    const std::vector<Candidate>& Refresh(nController::GameLogic& logic,
                                          nGameComponent::nLevel::Level& level);
    // The same list asked afresh of every screw, with no memory: the reference the cache must match.
    static std::vector<Candidate> ComputeAll(nController::GameLogic& logic,
                                             nGameComponent::nLevel::Level& level);

    // What a tap at each point chooses, asked once per point while the board stands still: screws
    // stacked on one spot share their points, and asking again for each would cost the square of
    // their number.
    using TapAnswers = std::map<std::pair<float, float>, const engine::Node*>;
    // A point where a tap chooses exactly this screw, if there is one near its centre.
    static std::optional<engine::Vec2> TapPointFor(nController::GameLogic& logic,
                                                   nGameComponent::nScrew::Screw& s,
                                                   TapAnswers* answers = nullptr);
    // A platform overlay (consent form, full-screen ad) takes a press at this world point first.
    static bool Covered(engine::World& world, engine::Vec2 worldPoint);

private:
    struct Entry {
        engine::Weak<nGameComponent::nScrew::Screw> screw;
        uint64_t nodeVersion = 0;  // the screw node's transform version the answers were found at
        engine::Vec2 at;           // where the screw was then
        int cell = -1;
        std::optional<bool> blocked;
        bool tapKnown = false;
        std::optional<engine::Vec2> tap;
    };
    struct Seen {
        engine::Weak<engine::Collider2D> collider;
        engine::Bounds2D bounds;
        int layer = 0;
        bool present = false;
    };

    void Reset(const std::vector<nGameComponent::nScrew::Screw*>& screws);
    void TrackColliders(engine::World& world);
    void Forget(const engine::Bounds2D& bounds, int layer);
    void Place(int index, engine::Vec2 at);
    Entry& Fresh(int index);
    int CellOf(engine::Vec2 p) const;
    bool Blocked(int index);
    bool BlockedScrew(nGameComponent::nScrew::Screw* s);

    std::vector<Entry> _entries;
    std::unordered_map<const nGameComponent::nScrew::Screw*, int> _index;
    std::unordered_map<uint64_t, Seen> _colliders;  // by instance id
    std::vector<std::vector<int>> _cells;           // entries by grid cell
    engine::Vec2 _gridOrigin;
    int _gridW = 0, _gridH = 0;
    uint64_t _geometryVersion = 0, _colliderSetVersion = 0;
    const engine::World* _world = nullptr;
    std::vector<Candidate> _out;
};

}  // namespace nGame::nTools
