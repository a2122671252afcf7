/*
 * Arrange gives the children, in index order, to cells centred on the node, and stops when either
 * children or cells run out.
 */
#include "lib/zanth/tool/GridWithTransformedChildren.h"

#include "engine/core/World.h"

namespace lib::zanth::Tool {

void GridWithTransformedChildren::Arrange() {
    engine::Node* node = GetNode();
    if (node->GetChildCount() == 0) {
        GetWorld().GetLog().Warning(kNoChildren);
        return;
    }
    const int columns = static_cast<int>(gridSize.x), rows = static_cast<int>(gridSize.y);
    if (columns <= 0) return;
    const engine::Vec3 origin = node->GetPosition();
    size_t next = 0;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            if (next >= node->GetChildCount()) return;
            // Subtracting half the span centres the grid: with spacing 2, two columns land at x -1
            // and 1, three at -2, 0 and 2.
            const float x = (static_cast<float>(c) - (gridSize.x - 1) / 2) * spacing;
            const float z = (static_cast<float>(r) - (gridSize.y - 1) / 2) * spacing;
            node->GetChild(next++)->SetPosition(origin + engine::Vec3{x, 0, z});
        }
}

}  // namespace lib::zanth::Tool
