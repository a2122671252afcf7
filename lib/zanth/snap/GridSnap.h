#pragma once
// Puts its node on the nearest point of a square grid (halves go to the even neighbour).
#include "engine/core/Component.h"

namespace lib::zanth::SnapSystem {

class GridSnap : public engine::Component {
public:
    float gridSize = 1;

    // A grid size of 0 or less has no points: the node stays where it is.
    void SnapToGrid();
};

}  // namespace lib::zanth::SnapSystem
