// The small scene components designers put on nodes, and the level-building helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "lib/zanth/snap/GridSnap.h"
#include "lib/zanth/snap/ObjectSnapper.h"
#include "lib/zanth/tool/BezierCurve.h"
#include "lib/zanth/tool/CombineMeshExample.h"
#include "lib/zanth/tool/DeviceTypeChecker.h"
#include "lib/zanth/tool/DisableRendererOnStart.h"
#include "lib/zanth/tool/FPSDisplay.h"
#include "lib/zanth/tool/FollowTransform.h"
#include "lib/zanth/tool/GridWithTransformedChildren.h"
#include "lib/zanth/tool/LineRendererSmoother.h"
#include "lib/zanth/tool/Rotater.h"
#include "lib/zanth/tool/ScaleOnIpadDevice.h"
#include "lib/zanth/tool/StayInAngle.h"
#include "lib/zanth/tool/UiStretch.h"

namespace {

using namespace lib::zanth::Tool;
using engine::Vec3;
using lib::zanth::SnapSystem::GridSnap;
using lib::zanth::SnapSystem::ObjectSnapper;

::testing::AssertionResult Near(Vec3 got, Vec3 want, float tol = 1e-4f) {
    // The tolerance holds for each axis on its own, not for the distance. A NaN fails, since its
    // comparison is false.
    if (std::fabs(got.x - want.x) <= tol && std::fabs(got.y - want.y) <= tol &&
        std::fabs(got.z - want.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

// Capture is switched on before the test body adds a component, so lines logged while a component
// is being added are counted too.
class SceneComponents : public ::testing::Test {
protected:
    SceneComponents() { world.GetLog().EnableCapture(true); }
    engine::World world{engine::WorldConfig{}};
};

// Works back from the wanted diagonal to a density: 1920x1080 is about 2203 pixels across, so 7
// inches gives about 315 dpi. With `inches` 0 the dpi is 0, which stands for a screen that reports
// no density.
engine::Screen ScreenOf(int w, int h, float inches) {
    engine::Screen s;
    s.width = w;
    s.height = h;
    s.dpi = inches > 0 ? std::sqrt(static_cast<float>(w * w + h * h)) / inches : 0;
    return s;
}

TEST(DeviceTypeChecker, LongOrSmallScreensArePhones) {
    struct Case {
        int w, h;
        float inches;
        ENUM_Device_Type want;
    };
    // A tablet has to pass both tests, size and shape. 6.5 inches is still a phone and 7 is a
    // tablet; 2400x1080 has a ratio of 2.22 and stays a phone even at 12 inches. The 1080x1920 row
    // shows that orientation does not matter.
    const Case cases[] = {
        {1920, 1080, 7.0f, ENUM_Device_Type::Tablet}, {1080, 1920, 10.0f, ENUM_Device_Type::Tablet},
        {2400, 1080, 12.0f, ENUM_Device_Type::Phone},  // 2:1 and longer: a phone whatever its size
        {1920, 1080, 6.5f, ENUM_Device_Type::Phone},  {1920, 1080, 6.4f, ENUM_Device_Type::Phone},
        {2048, 1536, 9.7f, ENUM_Device_Type::Tablet}, {1920, 1080, 0, ENUM_Device_Type::Phone},  // no density
    };
    for (const Case& c : cases) {
        const engine::Screen s = ScreenOf(c.w, c.h, c.inches);
        EXPECT_EQ(DeviceTypeChecker::GetDeviceType(s), c.want) << c.w << "x" << c.h << " " << c.inches;
        // Without a density there is no diagonal to compare.
        if (c.inches > 0) {
            EXPECT_NEAR(DeviceTypeChecker::DeviceDiagonalSizeInInches(s), c.inches, 1e-3);
        }
    }
}

TEST_F(SceneComponents, ScaleOnIpadDeviceGrowsOnlyOnTablets) {
    for (const auto& [inches, want] : {std::pair{7.0f, 1.5f}, std::pair{5.0f, 1.0f}}) {
        world.GetScreen() = ScreenOf(1920, 1080, inches);
        // The node is put together outside the world so that scaleRatio is already 1.5 when Adopt
        // brings the component to life. The scale is read without stepping a frame.
        auto node = engine::Node::Create("scaled");
        node->SetLocalScale({2, 2, 1});
        node->AddComponent<ScaleOnIpadDevice>()->scaleRatio = 1.5f;
        engine::Node* live = world.Adopt(std::move(node));
        // All three axes grow, z included: (2, 2, 1) becomes (3, 3, 1.5) at 7 inches and stays as
        // it was at 5.
        EXPECT_TRUE(Near(live->GetLocalScale(), Vec3{2 * want, 2 * want, want})) << inches;
    }
}

TEST_F(SceneComponents, GridSnapRoundsHalvesToEven) {
    auto* snap = world.CreateNode("snap")->AddComponent<GridSnap>();
    // Halves go to the even neighbour: 2.5 to 2, -0.5 to 0, 3.5 to 4. std::round would give 3, -1
    // and 4.
    snap->GetNode()->SetPosition({2.5f, -0.5f, 3.5f});
    snap->SnapToGrid();
    EXPECT_TRUE(Near(snap->GetNode()->GetPosition(), {2, 0, 4}));
    snap->gridSize = 0.5f;
    // Rounding is done in grid units: 0.26 / 0.5 = 0.52 goes to 1, or 0.5; 0.75 / 0.5 = 1.5 goes
    // to the even 2, or 1.0; -0.2 / 0.5 = -0.4 goes to 0.
    snap->GetNode()->SetPosition({0.26f, 0.75f, -0.2f});
    snap->SnapToGrid();
    EXPECT_TRUE(Near(snap->GetNode()->GetPosition(), {0.5f, 1.0f, 0}));
    snap->gridSize = 0;  // no grid: the node stays
    snap->SnapToGrid();
    EXPECT_TRUE(Near(snap->GetNode()->GetPosition(), {0.5f, 1.0f, 0}));
}

TEST_F(SceneComponents, GridPlacesChildrenColumnByColumnAndLeavesTheRest) {
    engine::Node* grid = world.CreateNode("grid");
    grid->SetPosition({1, 0, 0});
    std::vector<engine::Node*> kids;
    for (int i = 0; i < 5; ++i) {
        kids.push_back(world.CreateNode("c" + std::to_string(i), grid));
        kids.back()->SetPosition({9, 9, 9});
    }
    // The children are made first because the component arranges them as it is switched on.
    grid->AddComponent<GridWithTransformedChildren>();
    world.StepFrames(1);
    // The default grid has four cells, 2 apart and centred on the node at (1, 0, 0), so x is 1 - 1
    // or 1 + 1 and z is -1 or 1. z runs fastest: children 0 and 1 share the column x = 0. The
    // fifth child finds no cell and keeps its place.
    EXPECT_TRUE(Near(kids[0]->GetPosition(), {0, 0, -1}));
    EXPECT_TRUE(Near(kids[1]->GetPosition(), {0, 0, 1}));
    EXPECT_TRUE(Near(kids[2]->GetPosition(), {2, 0, -1}));
    EXPECT_TRUE(Near(kids[3]->GetPosition(), {2, 0, 1}));
    EXPECT_TRUE(Near(kids[4]->GetPosition(), {9, 9, 9}));

    world.CreateNode("empty")->AddComponent<GridWithTransformedChildren>()->Arrange();
    // Once as it was switched on, once asked.
    EXPECT_EQ(world.GetLog().CountCaptured(GridWithTransformedChildren::kNoChildren), 2);
}

TEST_F(SceneComponents, RotaterTurnsPerPhysicsStepOnlyWhileOn) {
    auto* r = world.CreateNode("gear")->AddComponent<Rotater>();
    // A new Rotater is off, so half a second passes without any turn.
    world.StepFrames(30);
    EXPECT_FLOAT_EQ(r->GetNode()->GetLocalEulerAngles().z, 0);
    // The speed works out as turns per second: 0.5 * 360 degrees * 0.5 s = 90.
    r->SetSpeed(0.5f);
    r->StartRotate();
    world.StepFrames(30);  // half a second: a quarter turn
    EXPECT_NEAR(r->GetNode()->GetLocalEulerAngles().z, 90, 1e-3);
    r->StopRotate();
    world.StepFrames(10);
    // Stopping keeps the angle reached; it does not turn the node back.
    EXPECT_NEAR(r->GetNode()->GetLocalEulerAngles().z, 90, 1e-3);
}

TEST_F(SceneComponents, StayInAngleAndFollowTransformTrackTheirTargets) {
    engine::Node* parent = world.CreateNode("arm");
    parent->SetLocalEulerAngles({0, 0, 30});
    engine::Node* label = world.CreateNode("label", parent);
    // The angle is held in world space: under a parent turned by 30 the label must end at 10,
    // where an angle of 10 relative to the parent would show as 40.
    label->AddComponent<StayInAngle>()->eulerAngle = {0, 0, 10};
    engine::Node* target = world.CreateNode("target");
    target->SetPosition({3, -2, 0});
    auto* follow = world.CreateNode("follower")->AddComponent<FollowTransform>();
    follow->following = target;
    world.StepFrames(1);
    EXPECT_NEAR(label->GetEulerAngles().z, 10, 1e-3);
    EXPECT_TRUE(Near(follow->GetNode()->GetPosition(), {3, -2, 0}));
    // With its target gone the follower switches itself off during the next frame and stays at the
    // last position it copied.
    world.DestroyImmediate(target);
    world.StepFrames(1);
    EXPECT_FALSE(follow->IsEnabled());
    EXPECT_TRUE(Near(follow->GetNode()->GetPosition(), {3, -2, 0}));
}

TEST_F(SceneComponents, DisableRendererOnStartAndUiStretch) {
    auto* r = world.CreateNode("helper")->AddComponent<engine::SpriteRenderer>();
    r->GetNode()->AddComponent<DisableRendererOnStart>();
    // Adding the component does not hide the renderer yet; that happens in the first frame.
    EXPECT_TRUE(r->IsEnabled());
    world.StepFrames(1);
    EXPECT_FALSE(r->IsEnabled());

    // Every value starts different from what Stretch must leave, so a field it skipped would show.
    // With the anchors on opposite corners, a size delta of 0 means exactly the parent's size; a
    // leftover (300, 50) would make the panel that much larger than its parent.
    engine::Node* panel = world.CreateNode("panel");
    auto* rt = panel->AddComponent<engine::RectTransform>();
    rt->SetAnchorMin({0.2f, 0.8f});
    rt->SetAnchorMax({0.2f, 0.8f});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({300, 50});
    rt->SetAnchoredPosition({10, -20});
    panel->AddComponent<UiStretch>()->Stretch();
    EXPECT_EQ(rt->GetAnchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rt->GetAnchorMax(), (engine::Vec2{1, 1}));
    EXPECT_EQ(rt->GetPivot(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(rt->GetSizeDelta(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rt->GetAnchoredPosition(), (engine::Vec2{0, 0}));
}

TEST(BezierCurve, ClampsTAndLeavesTheEndToTheNextCurve) {
    BezierCurve c;
    c.Points = {Vec3{0, 0, 0}, Vec3{0, 4, 0}, Vec3{4, 4, 0}, Vec3{4, 0, 0}};
    EXPECT_TRUE(Near(c.GetSegment(-1), {0, 0, 0}));
    EXPECT_TRUE(Near(c.GetSegment(2), {4, 0, 0}));
    EXPECT_TRUE(Near(c.GetSegment(0.5f), {2, 3, 0}));  // (P0 + 3 P1 + 3 P2 + P3) / 8
    // Samples lie at t = 0, 0.25, 0.5 and 0.75, so s[2] is the midpoint checked above. The end
    // point (4, 0, 0) is left out, and curves joined end to end do not repeat the shared point.
    const auto s = c.GetSegments(4);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_TRUE(Near(s[0], {0, 0, 0}));
    EXPECT_TRUE(Near(s[2], {2, 3, 0}));
}

TEST_F(SceneComponents, LineSmootherMakesSectionsPerSegmentAndNeedsThreePoints) {
    auto* line = world.CreateNode("rope")->AddComponent<engine::LineRenderer>();
    auto* smoother = line->GetNode()->AddComponent<LineRendererSmoother>();
    smoother->Line = line;
    // Two points are too few: the line is left alone and the reason is logged, with no failure for
    // the caller.
    line->points = {{0, 0, 0}, {5, 0, 0}};
    smoother->Smooth();
    EXPECT_EQ(line->points.size(), 2u);
    EXPECT_EQ(
        world.GetLog().CountCaptured(
            "LineRendererSmoother: a line needs three points or more to smooth, it has 2; left unchanged"),
        1);

    line->points = {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {10, 5, 0}};
    smoother->SmoothingSections = 8;
    smoother->Smooth();
    // Four points make three segments, and 3 * 8 = 24 leaves no extra point for the end of the
    // line. A corner of the original line therefore sits at every multiple of 8.
    ASSERT_EQ(line->points.size(), 24u);  // 8 per segment
    EXPECT_TRUE(Near(line->points[0], {0, 0, 0}));
    EXPECT_TRUE(Near(line->points[8], {5, 0, 0}));  // each curve starts on a corner of the line
    EXPECT_TRUE(Near(line->points[16], {5, 5, 0}));
    // A straight line stays straight, the first curve's correction included.
    line->points = {{0, 0, 0}, {2, 0, 0}, {6, 0, 0}};
    smoother->Smooth();
    for (const auto& p : line->points) EXPECT_NEAR(p.y, 0, 1e-5);
}

TEST_F(SceneComponents, LineColliderFollowsTheDrawnLineWhateverTheNodeTransform) {
    engine::Node* node = world.CreateNode("wire");
    // The line's points are in world space while collider paths are local to the node. The turn
    // and the scale make a missing conversion visible.
    node->SetLocalEulerAngles({0, 0, 90});
    node->SetLocalScale({2, 2, 1});
    auto* line = node->AddComponent<engine::LineRenderer>();
    line->width = 0.4f;
    line->points = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};  // world space
    auto* smoother = node->AddComponent<LineRendererSmoother>();
    smoother->Line = line;
    smoother->GenerateMeshCollider();
    auto* col = node->GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(col, nullptr);
    // One path per segment: three points give two.
    EXPECT_EQ(col->GetPathCount(), 2);
    auto& physics = world.GetPhysics();
    // The width of 0.4 reaches 0.2 to each side of the line. (2, 0.1) and (4.1, 3) are 0.1 away
    // from a segment and hit; (2, 1) is 1 away from the first segment and misses.
    EXPECT_NE(physics.OverlapPoint({2, 0.1f}), nullptr);
    EXPECT_NE(physics.OverlapPoint({4.1f, 3}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({2, 1}), nullptr);
    // Points stored without conversion would be doubled and turned by 90 degrees, putting the
    // first segment on the y axis from 0 to 8, right over this point.
    EXPECT_EQ(physics.OverlapPoint({0, 2}), nullptr);
}

TEST_F(SceneComponents, CombineMeshMergesTheSubtreesShapesInPlace) {
    engine::Node* root = world.CreateNode("combined");
    // The root is off the origin, so the parts' shapes have to be carried into its local space:
    // the part at world x -3 belongs at local x -4.
    root->SetPosition({1, 1, 0});
    const std::vector<engine::Vec2> square = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<engine::Node*> parts;
    for (float x : {-3.0f, 3.0f}) {
        engine::Node* part = world.CreateNode("part", root);
        part->SetPosition({x, 1, 0});
        part->SetLocalEulerAngles({0, 0, 45});
        auto* c = part->AddComponent<engine::PolygonCollider2D>();
        c->SetPathCount(1);
        c->SetPath(0, square);
        parts.push_back(part);
    }
    root->AddComponent<CombineMeshExample>();
    world.StepFrames(1);
    auto* merged = root->GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetPathCount(), 2);
    // The parts are switched off once merged. Otherwise their own colliders would still lie under
    // the merged one and could answer the queries below.
    for (auto* p : parts) EXPECT_FALSE(p->IsActiveSelf());
    for (float x : {-3.0f, 3.0f}) {
        // Turned by 45 degrees, the unit square reaches 0.707 above its centre, up to y 1.707;
        // unturned it would end at 1.5. A hit at 1.65 proves that the part's rotation went into
        // the merged path.
        auto* hit = world.GetPhysics().OverlapPoint(
            {x, 1.65f});  // inside the 45-degree square, outside an unturned one
        ASSERT_NE(hit, nullptr) << x;
        EXPECT_EQ(hit->GetNode(), root);
    }
}

TEST_F(SceneComponents, ObjectSnapperMovesOntoTheFirstColliderInReach) {
    engine::Node* target = world.CreateNode("peg");
    target->SetPosition({2, 0, 0});
    target->SetLayer(3);
    target->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* snapper = world.CreateNode("piece")->AddComponent<ObjectSnapper>();
    // The snap layer is a bit mask, not an index: layer 3 is bit 3.
    snapper->snapLayer = 1u << 3;
    // The piece is 0.42 from the peg's centre, inside its radius of 0.5. It moves to the node's
    // position, not to the nearest point on the rim.
    snapper->GetNode()->SetPosition({2.3f, 0.3f, 0});
    snapper->TrySnapToTarget();
    EXPECT_EQ(snapper->gojToSnap.Get(), target);
    EXPECT_TRUE(Near(snapper->GetNode()->GetPosition(), {2, 0, 0}));
    snapper->snapLayer = 1u << 4;  // nothing on this layer: forgets the target and stays
    // The piece now sits on the peg's centre, so only the layer mask can keep the peg from being
    // found.
    snapper->TrySnapToTarget();
    EXPECT_EQ(snapper->gojToSnap.Get(), nullptr);
}

TEST_F(SceneComponents, FpsDisplaySmoothsTheFrameTime) {
    EXPECT_EQ(FPSDisplay::Format(1.0f / 60), "16.7 ms (60 fps)");
    // A frame time of 0 is shown as 0 fps instead of dividing by it.
    EXPECT_EQ(FPSDisplay::Format(0), "0.0 ms (0 fps)");
    auto* fps = world.CreateNode("fps")->AddComponent<FPSDisplay>();
    world.Step(0.02, 0.02);
    // Each frame moves the average a tenth of the way to the new frame time: from 0, 0.02 * 0.1 =
    // 0.002.
    EXPECT_NEAR(fps->deltaTime, 0.002f, 1e-6);
    // The gap shrinks to nine tenths per frame, so after 200 more frames it is far below the
    // tolerance of 1e-4.
    for (int i = 0; i < 200; ++i) world.Step(0.02, 0.02);
    EXPECT_NEAR(fps->deltaTime, 0.02f, 1e-4);
    EXPECT_EQ(world.GetTime().GetTargetFrameRate(), 60);
}

}  // namespace
