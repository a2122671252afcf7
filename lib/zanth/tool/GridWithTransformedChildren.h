#pragma once
// Lays its children out on a grid around its own position, column by column, when it starts, when it
// is switched on and every frame. Children beyond the grid stay where they are.
#include "engine/core/Component.h"

namespace lib::zanth::Tool {

class GridWithTransformedChildren : public engine::Component {
public:
    engine::Vec2 gridSize{2, 2};  // x: columns, y: rows
    float spacing = 2;

    static constexpr const char* kNoChildren = "No child objects found to arrange in the grid.";

    void Start() override { Arrange(); }
    void OnEnable() override { Arrange(); }
    void Update() override { Arrange(); }
    // The grid lies in the horizontal plane: columns along x, rows along z.
    void Arrange();
};

}  // namespace lib::zanth::Tool
