#pragma once
// Lays out a level's board: layers of shipped bars, screws in their holes, drawn as one symmetric
// picture inside the play area, each layer crossing the ones below so that its bars cover some of their
// screws. Pure plane geometry over the bars' outlines; the covering the game sees is measured later in a
// world with physics.
#include <optional>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "game/component/level/LevelData.h"
#include "game/tools/BarShapes.h"
#include "game/tools/Silhouettes.h"

namespace nGame::nTools {

// How the picture repeats: across the vertical middle line, across both middle lines, or turned half
// way or a quarter of the way round the centre.
enum class Symmetry { MirrorX, MirrorXY, Turn180, Turn90 };

struct LayoutParams {
    int layers = 3;
    int screws = 30;  // exactly; a multiple of 3 fills boxes of three
    // Shaped bars (squares, rounds, crosses, L and T pieces) among the straight ones, 0 to 1.
    double shapedShare = 0.25;
    std::optional<Symmetry> symmetry;  // drawn when unset (from the picture's own, with one)
    // The picture the bars stay within; none: the whole play area.
    const Silhouette* silhouette = nullptr;
    // A shaped kind this board leans on, so that each kind gets its boards.
    std::optional<BarKind> featured;
};

// A bar as placed on the board, in board units (the level's own frame).
struct PlacedBar {
    const BarShape* shape = nullptr;
    engine::Vec2 centre;
    int rotation = 0;                  // degrees, a multiple of 45
    std::vector<engine::Vec2> screws;  // board positions
    std::vector<Polygon> outline;      // board positions
    bool optionalLast = false;         // the last screw (a middle one) may come off
};

struct Layout {
    Symmetry symmetry = Symmetry::MirrorX;
    std::vector<std::vector<PlacedBar>> layers;  // bottom layer first
    int ScrewCount() const;
};

class BoardLayout {
public:
    // The play area: every bar's outline stays inside |x|, |y| <= kHalfExtent.
    static constexpr float kHalfExtent = 7.1f;
    // Screws of one layer keep this far apart, centre to centre; a screw under a higher bar may sit
    // closer to the screws around it, since that bar hides most of it.
    static constexpr float kScrewSpacing = 1.3f;
    static constexpr float kCoveredSpacing = 0.95f;
    // Bars of one layer keep this gap: they collide with each other once they swing.
    static constexpr float kBarGap = 0.15f;
    // A bar may reach this far past its picture's outline; its screws stay inside.
    static constexpr float kSilhouetteMargin = 0.35f;

    explicit BoardLayout(const BarShapes& shapes) : _shapes(shapes) {}
    // A layout with exactly params.screws screws, or nothing (with the reason) when this draw found none.
    std::optional<Layout> Make(const LayoutParams& params, engine::Random& random,
                               std::string* why = nullptr) const;
    // The layers as level records (names, ids, layer orders and colours); the screws are all grey
    // Phillips screws until the level is dressed.
    static std::vector<nGameComponent::nLevel::LayerRecord> ToRecords(const Layout& layout,
                                                                      engine::Random& random);

private:
    const BarShapes& _shapes;
};

}  // namespace nGame::nTools
