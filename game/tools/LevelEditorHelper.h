#pragma once
// The designer's tool on a level root, beside Level: it derives the box data from the screws (or the
// screws from the box data), colours the screws in runs of three, scatters rope links, ice, shutters
// and bombs, and writes two plain-text reports. It works on the level as a template: bars in place,
// screws under their bars, nothing started, physics up so that a screw's covering depth is the real one.
//
// Every command either runs to completion or, when the level cannot give it what it needs (more
// placements than there are places, group sizes that do not add up, ...), logs one error naming the
// command and what is missing and changes nothing. No command loops without end.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "game/config/GameTypes.h"

namespace nGame::nGameComponent::nLevel {
class Level;
}
namespace nGame::nGameComponent::nLayer {
class GameLayer;
}
namespace nGame::nGameComponent::nScrew {
class Screw;
}

namespace nGame::nTools {

class LevelEditorHelper : public engine::Component {
public:
    using Screw = nGameComponent::nScrew::Screw;

    // A colour and a shape: the key the screws-remaining report counts by.
    struct ScrewConfig {
        int screwId = 0;
        eScrewShape shape = eScrewShape::Phillips;
        bool operator==(const ScrewConfig&) const = default;
    };

    std::string ScrewsRemaining;  // report: screws of a colour and shape minus the box slots asking for them
    std::string ScrewsBlockData;  // report: how many screws at each covering depth
    // The working list of screws: refreshed by BoxDataToScrewColor and AddRope, used as is by the rest.
    std::vector<engine::Weak<Screw>> screws;
    std::string sortData;  // comma-separated group sizes for BoxDataToScrewColor

    // The level on this node (looked up on first use).
    nGameComponent::nLevel::Level* Level();
    // Fills `screws` with every active screw of the level, in hierarchy order.
    void RefreshScrews();
    // Seeds the generator shuffles draw from; draw(a, b) uses the world's generator.
    void SeedShuffles(uint64_t seed) { _shuffleRandom.Seed(seed); }

    // --- box data ---
    bool AutoBoxData();
    bool RandomBoxData();
    bool AddScrewShape(eScrewShape shape, int count);
    bool BoxDataToScrewColor();

    // --- colours, blockers, reports ---
    bool RandomColorScrewVer1();
    bool AddRope(int ropeCount);
    bool AddIce(int iceCount);
    bool SetIce();
    bool AddShutter(int shutterCount);
    bool SetShutter();
    bool AddBomb(int bombCount);
    bool SetBomb();
    void UpdateNewBlocker();
    void UpdateScrewsRemaining();
    void UpdateScrewsBlockData();

    // The error line every refused command writes: "<command>: <what is missing>".
    static std::string ErrorLine(const std::string& command, const std::string& what) {
        return command + ": " + what;
    }
    // BoxDataToScrewColor's line when the group sizes do not add up to the screw count.
    static constexpr const char* kSortDataMismatch = "Số lượng input không khớp với tổng số screw!";

private:
    enum class Blocker { Ice, Shutter, Bomb };
    // A draw-until-it-fits loop gives up after this many misses and takes the first fit instead, so
    // it ends on any generator; with a fit known to exist, the draws hit long before.
    static constexpr int kMaxMisses = 100000;

    bool Fail(const std::string& command, const std::string& what);
    int Draw(int minInclusive, int maxExclusive);
    template <class List>
    void Shuffle(List& list);
    std::vector<nGameComponent::nLayer::GameLayer*> LayersInOrder();
    std::vector<Screw*> WorkingScrews() const;
    static bool CanTake(bool ice, bool shutter, bool bomb, Blocker b);
    static bool CanTake(const Screw& s, Blocker b);
    bool AddBlockers(Blocker b, int count, const char* command);
    bool SetBlocker(Blocker b, const char* command);
    void PlaceBlocker(Screw& s, Blocker b);

    engine::Weak<nGameComponent::nLevel::Level> _level;
    engine::Random _shuffleRandom{0x5EED};
};

}  // namespace nGame::nTools
