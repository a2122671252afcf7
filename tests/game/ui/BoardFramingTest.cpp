// The camera's frame for a level: the region fills the free part of the screen along its tighter side
// and sits in the middle of it, however the free part lies in the viewport.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "game/ui/BoardFraming.h"

namespace {

using nGame::nUI::BoardFraming;

TEST(BoardFraming, TheRegionFillsTheFreeAreaAndIsCentredInIt) {
    struct Case {
        const char* what;
        engine::Bounds2D region;
        engine::ViewRect available;
        float pixelsPerUnit;
    };
    const engine::ViewRect viewport{0, 0, 400, 800};
    const Case cases[] = {
        {"a wide region fills the width", {{-10, -2}, {10, 2}}, {0, 100, 400, 600}, 20},
        {"a tall region fills the height", {{-5, -15}, {5, 15}}, {0, 100, 400, 600}, 20},
        {"off-centre in the world and on the screen", {{2, 8}, {14, 12}}, {10, 200, 360, 500}, 30},
        {"a tiny region is not blown up past the narrowest width",
         {{-1, -1}, {1, 1}},
         {0, 0, 400, 800},
         400 / BoardFraming::kMinRegionWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BoardFraming::Frame f = BoardFraming::Fit(c.region, c.available, viewport);
        EXPECT_NEAR(f.pixelsPerUnit, c.pixelsPerUnit, 1e-3f);
        EXPECT_NEAR(f.halfHeight, viewport.h / (2 * c.pixelsPerUnit), 1e-3f);
        // The region's centre, seen through the camera, lands on the free area's centre.
        const engine::Vec2 centre = c.region.Center();
        const float sx = viewport.w / 2 + (centre.x - f.position.x) * f.pixelsPerUnit;
        const float sy = viewport.h / 2 + (centre.y - f.position.y) * f.pixelsPerUnit;
        EXPECT_NEAR(sx, c.available.x + c.available.w / 2, 1e-2f);
        EXPECT_NEAR(sy, c.available.y + c.available.h / 2, 1e-2f);
    }
}

}  // namespace
