#pragma once
// Pictures a board can draw: each an outline (a union of convex pieces, in board units, inside the play
// area) that the bars of a layout stay within, so the board reads as a house, a heart, a tree... Each
// picture lists the symmetries it keeps, and the layout repeats itself only by those.
#include <string>
#include <vector>

#include "game/tools/BarShapes.h"

namespace nGame::nTools {

enum class Symmetry;

struct Silhouette {
    std::string name;
    std::vector<Polygon> pieces;
    std::vector<Symmetry> symmetries;
};

class Silhouettes {
public:
    static const std::vector<Silhouette>& All();
    // By name, or null.
    static const Silhouette* Find(const std::string& name);
};

}  // namespace nGame::nTools
