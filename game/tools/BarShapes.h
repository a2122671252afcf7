#pragma once
// The shipped bar sprites as the level generator sees them: each one's outline (the convex pieces of its
// physics shape) and where a screw can sit on it, plus the plane geometry the layout needs. Angles are
// multiples of 45 degrees, so every turn is exact and a layout repeats bit for bit.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SpriteRegistry;
}

namespace nGame::nTools {

using Polygon = std::vector<engine::Vec2>;

enum class BarKind { Straight, Square, Round, Cross, L, T };

struct BarShape {
    std::string sprite;
    BarKind kind = BarKind::Straight;
    float length = 0;              // straight bars: their length in units (bar_3 is 3 long)
    std::vector<Polygon> outline;  // convex pieces, in the sprite's own units
    // The screw places of a shaped bar, in its own units (a straight bar takes screws anywhere along
    // its middle line up to HoleReach() from its centre).
    std::vector<engine::Vec2> holes;
    // The line the outline is mirrored in, as an angle in degrees (0: its own x axis).
    int mirrorAxis = 0;
    // The smallest turn that maps the outline onto itself, in degrees (360: none).
    int selfTurn = 360;
    float HoleReach() const { return length / 2 - 0.5f; }
};

class BarShapes {
public:
    // Reads the outlines of the shipped bars from the sprites; bars the registry lacks are left out.
    explicit BarShapes(const engine::SpriteRegistry& sprites);
    const BarShape* Straight(int length) const;  // bar_2 .. bar_7
    const BarShape* Of(BarKind kind) const;      // the one sprite of a shaped kind
    const std::vector<BarShape>& All() const { return _shapes; }

private:
    std::vector<BarShape> _shapes;
};

// --- plane geometry over outlines placed on the board ---

// (x, y) turned by a multiple of 45 degrees, exactly.
engine::Vec2 Turn(engine::Vec2 p, int degrees);
// Signed distance from a point to a union of convex polygons: negative inside, by how deep.
float SignedDistance(const std::vector<Polygon>& shape, engine::Vec2 p);
// Smallest gap between two unions of convex polygons; 0 when they touch or overlap.
float Gap(const std::vector<Polygon>& a, const std::vector<Polygon>& b);

}  // namespace nGame::nTools
