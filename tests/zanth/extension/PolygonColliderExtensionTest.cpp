/*
 * Checks Simplify on bare point lists, with no world or collider: points close to the line between
 * their kept neighbours go, while corners and both end points stay.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lib/zanth/extension/PolygonColliderExtension.h"

using engine::Vec2;
using lib::zanth::Extension::PolygonColliderExtension;
using Path = std::vector<Vec2>;

TEST(PolygonColliderExtensionTest, DropsPointsWithinToleranceAndKeepsCorners) {
    const Path square{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}};
    EXPECT_EQ(PolygonColliderExtension::Simplify(square, 0.1f), (Path{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));

    // A bump exactly at the tolerance goes; one just above it stays.
    const Path bump{{0, 0}, {1, 0.5f}, {2, 0}};
    EXPECT_EQ(PolygonColliderExtension::Simplify(bump, 0.5f), (Path{{0, 0}, {2, 0}}));
    EXPECT_EQ(PolygonColliderExtension::Simplify(bump, 0.49f), bump);
}

// The end points coincide, so the line between them has no length to measure against. The corners
// must survive, and so must the repeated last point.
TEST(PolygonColliderExtensionTest, ClosedPathKeepsItsShape) {
    const Path closed{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    EXPECT_EQ(PolygonColliderExtension::Simplify(closed, 0.1f), closed);
}

TEST(PolygonColliderExtensionTest, NoSimplificationWithoutPositiveToleranceOrEnoughPoints) {
    const Path line{{0, 0}, {1, 0}, {2, 0}};
    // Comparisons with NaN are false, so a test for tolerance <= 0 alone would let it through; it
    // has to count as not positive.
    for (float tolerance : {0.0f, -1.0f, std::nanf("")}) {
        EXPECT_EQ(PolygonColliderExtension::Simplify(line, tolerance), line) << tolerance;
    }
    EXPECT_EQ(PolygonColliderExtension::Simplify(Path{{0, 0}, {1, 1}}, 5.0f), (Path{{0, 0}, {1, 1}}));
    EXPECT_TRUE(PolygonColliderExtension::Simplify(Path{}, 5.0f).empty());
}
