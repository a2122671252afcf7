#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::UIRect;
using engine::Vec2;
using uitest::ExpectNear;

namespace {

class HalfScreenDraw : public uitest::UIFixture {
protected:
    HalfScreenDraw() : UIFixture(540, 960) {}
    void Draw() {
        // Clearing first makes the list hold one pass only, so the counts in a test that draws
        // twice aren't added together.
        device.calls.clear();
        UI().Draw(world, device);
    }
    uitest::RecordingDevice device;
};

TEST_F(HalfScreenDraw, CanvasGroupAlphasMultiply) {
    auto* outer = ui.CreateRect(Root(), "Outer", UIRect::Stretch());
    outer->GetNode()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    auto* inner = ui.CreateRect(outer->GetNode(), "Inner", UIRect::Stretch());
    auto* innerGroup = inner->GetNode()->AddComponent<engine::CanvasGroup>();
    innerGroup->SetTweenColor(Color(1, 1, 1, 0.5f));  // what a fade tween writes
    ui.CreateImage(inner->GetNode(), "Img", "", UIRect::Centered({0, 0}, {10, 10}), Color(1, 0, 0, 0.8f));
    ui.CreateImage(outer->GetNode(), "Sibling", "", UIRect::Centered({0, 0}, {10, 10}));
    Draw();
    ASSERT_EQ(device.calls.size(), 2u);
    // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2. The group's white
    // leaves the red as it was.
    EXPECT_NEAR(device.calls[0].color.a, 0.2f, 1e-5f);
    EXPECT_NEAR(device.calls[0].color.r, 1.0f, 1e-5f);
    EXPECT_NEAR(device.calls[1].color.a, 0.5f, 1e-5f);  // outside the inner group

    innerGroup->alpha = 0;
    Draw();
    // The one call left is the sibling, which sits under the outer group only.
    ASSERT_EQ(device.calls.size(), 1u);  // a fully faded subtree draws nothing
    EXPECT_EQ(engine::CanvasGroup::AlphaAt(inner->GetNode()), 0.0f);
}

TEST_F(HalfScreenDraw, OrderFollowsSortingThenHierarchyAndPlacementIsScaled) {
    // Created before the images on the root canvas, so only its sorting order of 5 can put it
    // last.
    engine::Canvas* top = ui.CreateCanvas("Top", 5);
    ui.CreateImage(top->GetNode(), "TopImg", "", UIRect::Centered({0, 0}, {10, 10}), Color(0, 0, 1));
    auto* first = ui.CreateImage(Root(), "First", "", UIRect::Centered({100, 0}, {100, 50}), Color(1, 0, 0));
    ui.CreateImage(first->GetNode(), "Child", "", UIRect::Centered({0, 0}, {10, 10}), Color(0, 1, 0));
    ui.CreateImage(Root(), "Second", "", UIRect::Centered({0, 0}, {10, 10}), Color(1, 1, 0));
    Draw();
    ASSERT_EQ(device.calls.size(), 4u);
    EXPECT_EQ(device.calls[0].color, Color(1, 0, 0));  // First
    EXPECT_EQ(device.calls[1].color, Color(0, 1, 0));  // its child, on top of it
    EXPECT_EQ(device.calls[2].color, Color(1, 1, 0));  // the later sibling
    EXPECT_EQ(device.calls[3].color, Color(0, 0, 1));  // the higher canvas last
    // Canvas (50..150, -25..25) at scale 0.5 around the viewport centre (270, 480).
    ExpectNear(device.calls[0].corners[0], {295, 467.5f});
    // The far corner follows the same way: 270 + 150 * 0.5 = 345 and 480 + 25 * 0.5 = 492.5.
    ExpectNear(device.calls[0].corners[2], {345, 492.5f});
}

TEST_F(HalfScreenDraw, TextIsSizedInSurfacePixels) {
    auto* t = ui.CreateText(Root(), "Caption", "Level 1\r\nHard", 60, UIRect::Centered({0, 100}, {400, 130}));
    t->outline = true;
    t->outlineWidth = 4;
    t->GetNode()->SetLocalScale({2, 2, 1});
    Draw();
    ASSERT_EQ(device.calls.size(), 1u);
    const auto& c = device.calls[0];
    EXPECT_EQ(c.what, "Level 1\nHard");
    EXPECT_FLOAT_EQ(c.style.fontSize, 60);  // 60 * 0.5 canvas * 2 node scale
    EXPECT_FLOAT_EQ(c.style.outlineWidth, 4);
    ExpectNear(c.box, {400, 130});
    ExpectNear(c.toScreen.Apply({0, 0}), {270, 530});
    EXPECT_FLOAT_EQ(c.toScreen.a, 1);  // the scale is in the style, not the map
}

TEST_F(HalfScreenDraw, ATextShrinksToFitItsBoxThenWrapsThenShrinksFurther) {
    // The recording device measures half an em per byte and one em per line; the canvas halves sizes.
    struct Case {
        const char* text;
        bool wrap;
        Vec2 box;      // reference pixels
        float size;    // the drawn size, surface pixels (40 reference pixels are 20)
        bool wrapped;  // drawn wrapped
    };
    const Case cases[] = {
        {"ABCD", false, {200, 100}, 20, false},        // fits as it is
        {"ABCDEFGHIJ", false, {160, 100}, 16, false},  // shrinks on its line: 100 px wide at 20, 80 at 16
        {"AAAA BBBB CCCC", false, {100, 100}, 50.f / 3, true},  // below 60% on one line: wrapped in three
        {"ABCDEFGHIJKLMNOPQRST", false, {60, 100}, 8, true},    // one long word: the smallest size, 40%
    };
    for (const Case& c : cases) {
        auto* t = ui.CreateText(Root(), "Fitted", c.text, 40, UIRect::Centered({0, 0}, c.box));
        t->wrap = c.wrap;
        Draw();
        ASSERT_EQ(device.calls.size(), 1u) << c.text;
        EXPECT_NEAR(device.calls[0].style.fontSize, c.size, 0.05f) << c.text;
        EXPECT_EQ(device.calls[0].style.wrap, c.wrapped) << c.text;
        world.Destroy(t->GetNode());
        world.Step(0);
    }
}

TEST(TextLineBreaks, AllBreaksBecomeNewlines) {
    EXPECT_EQ(engine::Text::NormalizeLineBreaks("a\r\nb\rc\nd"), "a\nb\nc\nd");
    // Each CR LF pair is a single break. Replacing the characters one by one would give four
    // newlines here instead of two.
    EXPECT_EQ(engine::Text::NormalizeLineBreaks("\r\n\r\n"), "\n\n");
    EXPECT_EQ(engine::Text::NormalizeLineBreaks("end\r"), "end\n");
}

TEST_F(HalfScreenDraw, SpriteImagesFillAndNativeSize) {
    engine::Sprite s;
    s.name = "test/bar";
    s.file = "art/test/bar.png";
    s.pixelWidth = 200;
    s.pixelHeight = 40;
    s.ppu = 1;
    s.pivot = {0, 0};
    world.GetSprites().Register(s);

    auto* img = ui.CreateImage(Root(), "Bar", "test/bar", UIRect::Centered({0, 0}, {0, 0}));
    EXPECT_EQ(img->GetComponent<engine::RectTransform>()->GetSizeDelta(), (Vec2{200, 40}));
    img->type = engine::Image::Type::Filled;
    img->fillAmount = 1.5f;  // out of range is clamped
    Draw();
    ASSERT_EQ(device.calls.size(), 1u);
    EXPECT_EQ(device.calls[0].kind, "sprite");
    EXPECT_EQ(device.calls[0].sprite.fill, engine::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(device.calls[0].sprite.fillAmount, 1);
    ExpectNear(device.calls[0].sprite.size, {200, 40});
    // The sprite's bottom-left pivot is moved to the rect's bottom-left corner.
    ExpectNear(device.calls[0].toScreen.Apply({0, 0}), {270 - 50, 480 - 10});

    img->GetComponent<engine::RectTransform>()->SetSizeDelta({10, 10});
    EXPECT_TRUE(img->SetNativeSize());
    EXPECT_EQ(img->GetComponent<engine::RectTransform>()->GetSizeDelta(), (Vec2{200, 40}));

    img->SetSprite("missing/sprite");
    EXPECT_FALSE(img->SetNativeSize());
    Draw();
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(HalfScreenDraw, SolidFillShrinksFromItsOrigin) {
    auto* img = ui.CreateImage(Root(), "Fill", "", UIRect::Centered({0, 0}, {200, 100}));
    img->type = engine::Image::Type::Filled;
    img->fillAmount = 0.25f;
    img->fillOrigin = 1;
    Draw();
    ASSERT_EQ(device.calls.size(), 1u);
    // On screen the full image is 100 x 50 pixels, from x 220 to 320. Origin 1 holds the right
    // edge, so a quarter fill keeps the last 25 pixels, 295 to 320, at full height.
    ExpectNear(device.calls[0].corners[0], {270 + 25, 480 - 25});
    ExpectNear(device.calls[0].corners[2], {270 + 50, 480 + 25});
    // An empty fill must produce no call at all, not a rectangle of zero width.
    img->fillAmount = 0;
    Draw();
    EXPECT_TRUE(device.calls.empty());
}

}  // namespace
