#include "lib/zanth/snap/GridSnap.h"

#include <cmath>

namespace lib::zanth::SnapSystem {

void GridSnap::SnapToGrid() {
    if (!(gridSize > 0)) return;
    const engine::Vec3 p = GetNode()->GetPosition();
    // nearbyint rounds in the default mode, to nearest with ties to even.
    auto snap = [this](float v) { return std::nearbyint(v / gridSize) * gridSize + 0.0f; };
    GetNode()->SetPosition({snap(p.x), snap(p.y), snap(p.z)});
}

}  // namespace lib::zanth::SnapSystem
