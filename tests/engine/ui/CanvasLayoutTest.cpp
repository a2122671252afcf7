/*
 * Checks where UI rectangles end up, from the scale of a canvas on different screens down to rects
 * that move or change parent. Canvas space has its origin at the centre, so the 1080 x 1920
 * reference canvas runs from (-540, -960) to (540, 960), with y growing towards the top anchor.
 * Tests create rects through the UI builder, run the layout with ForceLayout or by stepping
 * frames, then compare world corners and pivot positions. Positions read before the layout has run
 * would not yet reflect the change.
 */
#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/core/Component.h"

using engine::RectTransform;
using engine::UIRect;
using engine::Vec2;
using uitest::ExpectNear;

namespace {

// One screen size with the scale, canvas size and viewport centre it must produce; the centre is
// in screen pixels, the canvas size in reference units.
struct ScreenCase {
    const char* name;
    int w, h;
    float scale;
    Vec2 canvasSize;
    Vec2 viewportCentre;
};

class CanvasScreenTest : public ::testing::TestWithParam<ScreenCase> {};

// Goes through the mapping in both directions: corners from canvas to screen, then an arbitrary
// point there and back, which must return unchanged whatever the scale and letterbox offset.
TEST_P(CanvasScreenTest, ScaleSizeAndMapping) {
    const ScreenCase& c = GetParam();
    engine::World world(uitest::Config(c.w, c.h));
    engine::UIBuilder ui(world);
    engine::Canvas* canvas = ui.CreateCanvas("Canvas");
    EXPECT_NEAR(canvas->GetScaleFactor(), c.scale, 1e-5f);
    ExpectNear(canvas->GetSize(), c.canvasSize, 0.01f);

    // The full-stretch rect is the canvas rect, and its corners land on the viewport edges.
    RectTransform* full = ui.CreateRect(canvas->GetNode(), "Full", UIRect::Stretch());
    world.GetUI().ForceLayout();
    const auto corners = full->GetWorldCorners();
    ExpectNear(corners[0], c.canvasSize * -0.5f, 0.01f);
    ExpectNear(corners[2], c.canvasSize * 0.5f, 0.01f);
    const engine::ViewRect& v = world.GetScreen().viewport;
    ExpectNear(world.GetUI().CanvasToScreen(corners[0]), {v.x, v.y}, 0.01f);
    ExpectNear(world.GetUI().CanvasToScreen(corners[2]), {v.x + v.w, v.y + v.h}, 0.01f);
    ExpectNear(world.GetUI().CanvasToScreen({0, 0}), c.viewportCentre, 0.01f);
    ExpectNear(world.GetUI().ScreenToCanvas(world.GetUI().CanvasToScreen({123, -45})), {123, -45}, 0.01f);
}

// The scale is the smaller of width / 1080 and height / 1920. For 540 x 1200 that is min(0.5,
// 0.625) = 0.5, giving a canvas of 1080 x 2400. The 2000-pixel screen uses a 1440-wide viewport
// starting at x = 280, so its centre is at 1000.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScreenTest,
    ::testing::Values(ScreenCase{"Reference", 1080, 1920, 1.0f, {1080, 1920}, {540, 960}},
                      ScreenCase{"Half", 540, 960, 0.5f, {1080, 1920}, {270, 480}},
                      ScreenCase{"ThreeByFour", 1440, 1920, 1.0f, {1440, 1920}, {720, 960}},
                      ScreenCase{"ThreeByFourSmall", 768, 1024, 1024.0f / 1920.0f, {1440, 1920}, {384, 512}},
                      ScreenCase{"NineByTwenty", 1080, 2400, 1.0f, {1080, 2400}, {540, 1200}},
                      ScreenCase{"NineByTwentyHalf", 540, 1200, 0.5f, {1080, 2400}, {270, 600}},
                      // Wider than 3:4 letterboxes: the canvas is the 3:4 viewport, centred.
                      ScreenCase{"Letterboxed", 2000, 1920, 1.0f, {1440, 1920}, {1000, 960}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LayoutCase {
    const char* name;
    UIRect rect;
    Vec2 min, max;  // expected canvas-space corners on the 1080 x 1920 canvas
};

using RectTest = uitest::UIFixture;

// UIFixture already is a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RectLayoutTest : public uitest::UIFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, CornersInCanvasSpace) {
    const LayoutCase& c = GetParam();
    RectTransform* rt = ui.CreateRect(Root(), "R", c.rect);
    UI().ForceLayout();
    const auto corners = rt->GetWorldCorners();
    // Corners run from the minimum corner through (min x, max y) and the maximum to (max x, min
    // y).
    ExpectNear(corners[0], c.min);
    ExpectNear(corners[1], {c.min.x, c.max.y});
    ExpectNear(corners[2], c.max);
    ExpectNear(corners[3], {c.max.x, c.min.y});
    // The node's position is its pivot.
    const Vec2 p = rt->GetNode()->GetPosition().XY();
    ExpectNear(p, c.min + Vec2{(c.max.x - c.min.x) * c.rect.pivot.x, (c.max.y - c.min.y) * c.rect.pivot.y});
}

// Braced rects list minimum anchor, maximum anchor, pivot, anchored position and size delta. The
// size delta is added to the span between the anchors. RightHalf: the anchors span x 0 to 540, -20
// leaves a width of 520, and the pivot on the right edge is shifted by -10 to 530, so the left
// edge is at 10. Anchored() uses its anchor as the pivot too.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"Centre", UIRect::Centered({10, 20}, {100, 50}), {-40, -5}, {60, 45}},
        LayoutCase{
            "CentreOffPivot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {100, 50}}, {10, 20}, {110, 70}},
        LayoutCase{"TopLeft", UIRect::Anchored({0, 1}, {20, -30}, {100, 50}), {-520, 880}, {-420, 930}},
        LayoutCase{"BottomRight", UIRect::Anchored({1, 0}, {0, 0}, {100, 100}), {440, -960}, {540, -860}},
        LayoutCase{"TopLeftAnchorCentrePivot",
                   {{0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {100, 100}},
                   {-590, 910},
                   {-490, 1010}},
        LayoutCase{"Stretch", UIRect::Stretch(), {-540, -960}, {540, 960}},
        LayoutCase{"StretchInset", UIRect::Stretch({10, 20}, {30, 40}), {-530, -940}, {510, 920}},
        LayoutCase{"BottomBar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200}}, {-540, -960}, {540, -760}},
        LayoutCase{"RightHalf", {{0.5f, 0}, {1, 1}, {1, 0.5f}, {-10, 0}, {-20, 0}}, {10, -960}, {530, 960}}),
    [](const auto& info) { return std::string(info.param.name); });

// The panel's top-left pivot lies at (-540 + 40, 960 - 40) = (-500, 920), and the inner rect is
// inset by 10 on each side. Halving the scale halves the dot's offset from that pivot, (200, -100)
// to (100, -50), which puts it at (-400, 870). Its own size stays 20 x 20, since scale is not part
// of a rect's size.
TEST_F(RectTest, NestedRectsFollowTheirParentsPivotAndTransform) {
    RectTransform* panel = ui.CreateRect(Root(), "Panel", UIRect::Anchored({0, 1}, {40, -40}, {400, 200}));
    RectTransform* inner = ui.CreateRect(panel->GetNode(), "Inner", UIRect::Stretch({10, 10}, {10, 10}));
    RectTransform* dot = ui.CreateRect(inner->GetNode(), "Dot", UIRect::Centered({0, 0}, {20, 20}));
    UI().ForceLayout();
    ExpectNear(inner->GetWorldCorners()[0], {-490, 730});
    ExpectNear(inner->GetWorldCorners()[2], {-110, 910});
    ExpectNear(dot->GetNode()->GetPosition().XY(), {-300, 820});

    // Scaling the panel about its top-left pivot scales the children with it.
    panel->GetNode()->SetLocalScale({0.5f, 0.5f, 1});
    UI().ForceLayout();
    ExpectNear(dot->GetNode()->GetPosition().XY(), {-400, 870});
    EXPECT_EQ(dot->GetSize(), (Vec2{20, 20}));
}

// Stretching over a parent without a RectTransform gives an empty rect at that node's position; it
// does not reach up to the canvas for a size.
TEST_F(RectTest, NodeWithoutRectIsAZeroSizeRectAtItsPosition) {
    engine::Node* plain = Root()->CreateChild("Plain");
    plain->SetLocalPosition({100, 50, 0});
    RectTransform* child = ui.CreateRect(plain, "Child", UIRect::Stretch());
    UI().ForceLayout();
    EXPECT_EQ(child->GetSize(), (Vec2{0, 0}));
    ExpectNear(child->GetNode()->GetPosition().XY(), {100, 50});
}

TEST_F(RectTest, SizeHelpersKeepTheAnchors) {
    RectTransform* rt = ui.CreateRect(Root(), "R", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 80}});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    // The anchors span the full 1080, so a width of 500 is stored as a delta of -580.
    EXPECT_FLOAT_EQ(rt->GetSizeDelta().x, 500 - 1080);
    EXPECT_EQ(rt->GetSize(), (Vec2{500, 80}));
    EXPECT_EQ(rt->GetAnchorMax(), (Vec2{1, 0.5f}));
    const RectTransform::Rect r = rt->GetRect();
    // GetRect is measured from the pivot; with the pivot in the middle, a 500 x 80 rect starts at
    // (-250, -40).
    ExpectNear(r.min, {-250, -40});
    ExpectNear(r.size, {500, 80});

    // An off-centre pivot must not matter to the stretch below: the insets of 5 fix all four
    // edges, so the position has to be worked out to suit the pivot.
    rt->SetPivot({0, 1});
    rt->SetAnchorsStretch({5, 5}, {5, 5});
    UI().ForceLayout();
    ExpectNear(rt->GetWorldCorners()[0], {-535, -955});
    ExpectNear(rt->GetWorldCorners()[2], {535, 955});
}

// Moves its node's local position a little every frame, as a position tween does.
class Slide : public engine::Component {
public:
    Vec2 from, to;
    int frames = 10, frame = 0;
    // Counts the frame before interpolating, so the first update already moves a tenth of the way
    // and the tenth lands exactly on the target. After that the node is no longer written to.
    void Update() override {
        if (frame >= frames) return;
        ++frame;
        const Vec2 p = engine::Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames));
        GetNode()->SetLocalPosition({p.x, p.y, 0});
    }
};

TEST_F(RectTest, MovingLocalPositionMovesRelativeToTheAnchor) {
    RectTransform* badge = ui.CreateRect(Root(), "Badge", UIRect::Anchored({1, 1}, {-50, -50}, {60, 60}));
    auto* slide = badge->GetNode()->AddComponent<Slide>();
    slide->from = {-50, -50};
    slide->to = {-50, -250};
    // Halfway, y is -50 - 200 * 5 / 10 = -150. The local position written by the component is
    // taken as the offset from the top-right anchor (540, 960), so the badge shows up at (490,
    // 810).
    world.StepFrames(5);
    ExpectNear(badge->GetNode()->GetPosition().XY(), {540 - 50, 960 - 150});
    EXPECT_EQ(badge->GetAnchoredPosition(), (Vec2{-50, -150}));
    world.StepFrames(10);
    ExpectNear(badge->GetNode()->GetPosition().XY(), {540 - 50, 960 - 250});

    // A wider screen moves the anchor; the tweened offset from it is kept.
    world.GetScreen().Resize(1440, 1920);
    world.StepFrames(1);
    ExpectNear(badge->GetNode()->GetPosition().XY(), {720 - 50, 960 - 250});
}

}  // namespace

namespace {

// The layout runs again only for changes in the trees that hold a canvas: each change below is one a
// skipped layout would miss.
TEST_F(RectTest, ChangesInACanvasTreeAreLaidOutOnTheNextFrame) {
    RectTransform* panel = ui.CreateRect(Root(), "Panel", UIRect::Anchored({0, 1}, {40, -40}, {400, 200}));
    engine::Node* board = world.CreateNode("Board");  // a tree with no canvas
    RectTransform* loose = ui.CreateRect(board, "Loose", UIRect::Anchored({1, 1}, {0, 0}, {100, 100}));
    world.StepFrames(1);
    ExpectNear(panel->GetWorldCorners()[1], {-500, 920});

    panel->SetSizeDelta({300, 100});  // a rect's input
    world.StepFrames(1);
    ExpectNear(panel->GetWorldCorners()[2], {-200, 920});

    // At (1, 1) in the panel, whose size is now 300 x 100, the rect's pivot must land on the
    // panel's top-right corner, (-500 + 300, 920).
    loose->GetNode()->SetParent(panel->GetNode(), false);  // joins the canvas tree from another tree
    world.StepFrames(1);
    ExpectNear(loose->GetNode()->GetPosition().XY(), {-200, 920});

    RectTransform* added =
        ui.CreateRect(panel->GetNode(), "Added", UIRect::Anchored({0, 0}, {0, 0}, {10, 10}));
    world.StepFrames(1);
    // The panel's bottom-left corner: 920 less the new height of 100.
    ExpectNear(added->GetNode()->GetPosition().XY(), {-500, 820});

    board->CreateChild("Screw")->SetLocalPosition({3, 4, 0});  // elsewhere: the canvas tree stays as laid out
    world.StepFrames(1);
    ExpectNear(added->GetNode()->GetPosition().XY(), {-500, 820});
}

}  // namespace
