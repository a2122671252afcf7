#pragma once
// A sprite's metadata: which image, its size in units, pivot, 9-slice borders and physics outlines.
// Pixels are loaded only by a render device, so headless runs never touch image files.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Sprite {
    std::string name;  // key in sprites.json, e.g. "board/bar_3"
    std::string file;  // path relative to the assets folder, e.g. "art/board/bar_3.png"
    int pixelWidth = 0;
    int pixelHeight = 0;
    float ppu = 72;                                // pixels per unit
    Vec2 pivot{0.5f, 0.5f};                        // 0..1 of the image, (0,0) bottom-left
    float border[4] = {0, 0, 0, 0};                // left, bottom, right, top in pixels
    std::vector<std::vector<Vec2>> physicsShapes;  // polygons in units relative to the pivot

    Vec2 Size() const { return {pixelWidth / ppu, pixelHeight / ppu}; }
    bool IsSliced() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
    size_t GetPhysicsShapeCount() const { return physicsShapes.size(); }
};

}  // namespace engine
