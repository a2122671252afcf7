/*
 * Checks how outlines of any shape become convex pieces, first with the decomposer alone and then
 * through the collider in a world. The decomposer tests measure the pieces themselves: corner
 * count, turning direction and summed area. The collider tests probe points just inside and just
 * outside an outline, which shows whether the built shapes cover it. They also replace, spoil,
 * scale and mirror paths, and read the log to see which changes are reported.
 */
#include <cmath>
#include <numbers>

#include "PhysicsFixture.h"
#include "engine/physics/ConvexDecomposer.h"

namespace physics_test {
namespace {

using engine::ConvexDecomposer;
using engine::Node;
using engine::PolygonCollider2D;

// Corners run counter-clockwise from angle 0, and the first is not repeated at the end.
std::vector<Vec2> Circle(int n, float r, Vec2 c = {}) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> Star(int points, float outer, float inner) {
    std::vector<Vec2> out;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
        // Even corners are tips and odd ones lie between them, so Star(7, 3, 1) has 14 corners, 7
        // of them turning inwards.
        const float r = i % 2 ? inner : outer;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

// A comb: a spine along the bottom with `teeth` thin teeth pointing up.
std::vector<Vec2> Comb(int teeth) {
    std::vector<Vec2> out{{0, 0}, {static_cast<float>(2 * teeth - 1), 0}};
    // The spine runs left to right, so the teeth go right to left to keep the outline
    // counter-clockwise. With 6 teeth the spine ends at x = 11, and the first round adds (11, 3),
    // (10, 3), (10, 1) and (9, 1).
    for (int t = teeth - 1; t >= 0; --t) {
        const float x = static_cast<float>(2 * t);
        out.push_back({x + 1, 3});
        out.push_back({x, 3});
        // The leftmost tooth has no gap after it; its corner at (0, 3) closes straight down to the
        // start.
        if (t > 0) {
            out.push_back({x, 1});
            out.push_back({x - 1, 1});
        }
    }
    return out;
}

// Half the sum of the cross products of neighbouring corners: positive for a counter-clockwise
// outline, negative for a clockwise one.
float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].Cross(p[(i + 1) % p.size()]);
    return a / 2;
}

TEST(ConvexDecomposerTest, PiecesAreSmallConvexAndTileTheOutline) {
    std::vector<Vec2> clockwiseL{{-1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, -1}, {-1, -1}};
    const struct {
        const char* what;
        std::vector<Vec2> outline;
    } cases[] = {{"L, clockwise", clockwiseL},
                 {"convex 20-gon", Circle(20, 2)},
                 {"star", Star(7, 3, 1)},
                 {"comb", Comb(6)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<Vec2>> pieces;
        ASSERT_TRUE(ConvexDecomposer::Decompose(c.outline, pieces));
        float total = 0;
        for (const auto& piece : pieces) {
            EXPECT_GE(piece.size(), 3u);
            // 8 is the most corners Box2D takes in one polygon by default.
            EXPECT_LE(piece.size(), 8u);
            for (size_t i = 0; i < piece.size(); ++i) {
                // Three corners in a row must make a left turn. A corner on a straight edge gives
                // zero and fails, as does a clockwise piece.
                const Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], d = piece[(i + 2) % piece.size()];
                EXPECT_GT((b - a).Cross(d - b), 0) << "not strictly convex";
            }
            total += Area(piece);
        }
        // The sign is dropped because the outline may be clockwise: the L has area -3 while its
        // pieces add up to 3. A gap would lower the total and an overlap would raise it.
        EXPECT_NEAR(total, std::fabs(Area(c.outline)), 1e-3f);
    }
}

TEST(ConvexDecomposerTest, DegenerateOutlinesGiveNothing) {
    const std::vector<std::vector<Vec2>> cases = {
        {},
        {{1, 1}},
        {{0, 0}, {1, 0}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},                      // all on one line
        {{0, 0}, {0.001f, 0}, {0.001f, 0.001f}, {0, 0.001f}},  // smaller than the weld distance
        {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 0}, {1, 1}},      // the same triangle twice over
        {{0, 0}, {NAN, 0}, {1, 1}},
        {{0, 0}, {INFINITY, 0}, {1, 1}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        std::vector<std::vector<Vec2>> pieces;
        // The result is not checked here, because an outline such as the doubled triangle may
        // still give a usable piece. What matters is that no piece is smaller than kMinArea.
        ConvexDecomposer::Decompose(cases[i], pieces);
        for (const auto& p : pieces)
            EXPECT_GE(std::fabs(Area(p)), ConvexDecomposer::kMinArea) << "case " << i;
    }
    std::vector<std::vector<Vec2>> pieces;
    EXPECT_FALSE(ConvexDecomposer::Decompose({{0, 0}, {1, 0}, {2, 0}}, pieces));
    EXPECT_TRUE(pieces.empty());
}

class PolygonColliderTest : public PhysicsFixture {};

TEST_F(PolygonColliderTest, ConcaveLBecomesConvexPiecesCoveringIt) {
    Node* n = MakeShape("L", {{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}}, {10, 0, 0});
    // The corner at (0, 0) turns inwards, so no single convex shape can fill the L.
    EXPECT_GE(n->GetComponent<PolygonCollider2D>()->GetShapeCount(), 2);
    for (Vec2 in :
         {Vec2{-0.5f, 0.5f}, Vec2{0.5f, -0.5f}, Vec2{-0.5f, -0.5f}, Vec2{-0.05f, -0.05f}, Vec2{0.9f, -0.9f}})
        EXPECT_TRUE(Found(in + Vec2{10, 0})) << in.x << "," << in.y;
    // The notch is the square from (0, 0) to (1, 1). (0.05, 0.05) lies just within it, opposite
    // the covered point (-0.05, -0.05), so the inner corner is tested closely from both sides.
    for (Vec2 out : {Vec2{0.5f, 0.5f}, Vec2{0.05f, 0.05f}, Vec2{1.1f, 0}, Vec2{-1.1f, 0}})
        EXPECT_FALSE(Found(out + Vec2{10, 0})) << out.x << "," << out.y;
}

TEST_F(PolygonColliderTest, ConvexPathWithManyCornersIsSplit) {
    Node* n = MakeShape("disc", Circle(18, 2));
    // Two pieces of 8 corners that share an edge cover at most 14 corners, so 18 need at least
    // three.
    EXPECT_GE(n->GetComponent<PolygonCollider2D>()->GetShapeCount(), 3);
    for (float a = 0; a < 6.28f; a += 0.5f) {
        // The flat sides come as near as 1.97 to the centre, so 1.8 is inside at every angle and
        // 2.1 outside.
        EXPECT_TRUE(Found({1.8f * std::cos(a), 1.8f * std::sin(a)}));
        EXPECT_FALSE(Found({2.1f * std::cos(a), 2.1f * std::sin(a)}));
    }
}

TEST_F(PolygonColliderTest, RebuildingForAFreshSpriteKeepsOnlyItsPaths) {
    // The bar rebuild: clear every old path, set the new count, fill the new paths.
    Node* n = world.CreateNode("bar");
    auto* poly = n->AddComponent<PolygonCollider2D>();
    poly->SetPathCount(5);
    for (int i = 0; i < 5; ++i) poly->SetPath(i, Rect(1, 1, {3.0f * static_cast<float>(i), 0}));
    ASSERT_EQ(poly->GetShapeCount(), 5);

    // Setting an empty path leaves the path count alone, so the loop still reaches all five.
    for (int i = 0; i < poly->GetPathCount(); ++i) poly->SetPath(i, {});
    poly->SetPathCount(2);
    poly->SetPath(0, Rect(1, 1, {0, 5}));
    poly->SetPath(1, Rect(1, 1, {3, 5}));
    EXPECT_EQ(poly->GetPathCount(), 2);
    EXPECT_EQ(poly->GetShapeCount(), 2);
    EXPECT_EQ(poly->GetPath(1), Rect(1, 1, {3, 5}));
    // Index 4 is past the new count of 2 and reads as an empty path, without a message in the log.
    EXPECT_TRUE(poly->GetPath(4).empty());
    EXPECT_TRUE(Found({3, 5}));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Found({3.0f * static_cast<float>(i), 0}));
    EXPECT_TRUE(log.Captured().empty());  // emptied paths are not worth a warning
}

TEST_F(PolygonColliderTest, BadPathsAreSkippedWithAWarning) {
    Node* n = world.CreateNode("bar");
    auto* poly = n->AddComponent<PolygonCollider2D>();
    poly->SetPathCount(3);
    poly->SetPath(0, {{0, 0}, {1, 0}, {2, 0}});
    poly->SetPath(1, Rect(1, 1));
    // A real triangle, but its area is only 0.00000025.
    poly->SetPath(2, {{0, 0}, {0.0005f, 0.0005f}, {0, 0.001f}});
    poly->SetPath(7, Rect(1, 1));  // out of range: refused, changes nothing
    EXPECT_EQ(poly->GetPathCount(), 3);
    // One bad path does not cost the others: path 1 is still built.
    EXPECT_EQ(poly->GetShapeCount(), 1);
    EXPECT_TRUE(Found({0, 0}));
    EXPECT_EQ(log.CountCaptured("PolygonCollider2D on 'bar': path 0 has no area and was skipped"), 1);
    EXPECT_EQ(log.CountCaptured("PolygonCollider2D on 'bar': path 2 has no area and was skipped"), 1);
    EXPECT_EQ(log.CountCaptured("PolygonCollider2D on 'bar': path index 7 is out of range (path count 3)"),
              1);

    n->SetLocalScale({0, 0, 1});  // shrinking to nothing must not trip Box2D either
    EXPECT_EQ(poly->GetShapeCount(), 0);
    // The paths outlive the zero scale, so the shape can be built again from them.
    n->SetLocalScale({2, 2, 1});
    EXPECT_EQ(poly->GetShapeCount(), 1);
    // At scale 2 the square reaches 1 unit from its centre; at scale 1 it would end at 0.5 and
    // miss this point.
    EXPECT_TRUE(Found({0.9f, 0.9f}));
}

TEST_F(PolygonColliderTest, MirroredAndOffsetPathsStillWork) {
    Node* n = MakeShape("bar", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // Mirroring turns the counter-clockwise path into a clockwise one, which must still give solid
    // shapes.
    n->SetLocalScale({-1, 1, 1});
    n->GetComponent<PolygonCollider2D>()->SetOffset({0, 10});
    // Without mirror and offset this is (1.5, 0.5), in the lower arm of the L. The next point is
    // (1.5, 1.5), in its notch, and the last lies on the side that was mirrored away.
    EXPECT_TRUE(Found({-1.5f, 10.5f}));
    EXPECT_FALSE(Found({-1.5f, 11.5f}));
    EXPECT_FALSE(Found({1.5f, 10.5f}));
}

}  // namespace
}  // namespace physics_test
