#pragma once
// The real board read into the planner's board: which bars cover each screw now, what pins what, the
// blockers, the box queue and the holding row. A bar whose screws are all gone is falling away and covers
// nothing any more.
#include <optional>
#include <unordered_map>
#include <vector>

#include "game/tools/PlannerBoard.h"

namespace engine {
class World;
}
namespace nGame::nGameComponent::nScrew {
class Screw;
}

namespace nGame::nTools {

struct PlannerView {
    PlannerBoard board;
    std::vector<nGameComponent::nScrew::Screw*> screws;  // the real screw of each of the board's
    std::unordered_map<const nGameComponent::nScrew::Screw*, int> index;

    // The world's live round read now; nothing without a level, a box queue or a holding row.
    static std::optional<PlannerView> Read(engine::World& world);
};

}  // namespace nGame::nTools
