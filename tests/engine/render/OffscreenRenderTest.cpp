/*
 * Renders small scenes and single sprites into an offscreen device, saves the result as a PNG and
 * compares chosen pixels with colours worked out by hand. The fixture supplies a temporary folder
 * with generated images, a 200 x 200 world and the sprites registered in it. Scene tests go
 * through a camera and the render system, while the placement, text and missing-image tests call
 * the device directly in pixel coordinates. Pixel positions count from the bottom left, as
 * Image::At flips the rows of the PNG.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderTestUtil.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TransparentShot.h"

namespace {

namespace fs = std::filesystem;
using engine::Affine2;
using engine::Color;
using engine::Sprite;
using engine::SpriteDrawOptions;
using render_test::Image;
using render_test::Rgba;

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

::testing::AssertionResult Near(Rgba got, Rgba want, int tol = 12) {
    auto d = [](Uint8 a, Uint8 b) { return std::abs(int(a) - int(b)); };
    // Each channel, alpha included, must be within the tolerance by itself: with 12, a 51 may come
    // out as 63 but not as 64.
    if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol &&
        d(got.a, want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

// Holds what the tests share: the folder, the world and raw pointers to sprites in the world's
// registry. The pointers are null until SetUp has written the images and registered them.
class OffscreenRender : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name contains the process id and the test's name, and TempDir empties it
        // first, so tests do not see each other's files.
        dir = render_test::TempDir("render");
        render_test::WritePng(dir / "red.png", 72, 72, {{255, 0, 0, 255}});
        render_test::WritePng(dir / "white.png", 72, 72, {{255, 255, 255, 255}});
        render_test::WritePng(dir / "bands.png", 30, 10,
                              {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}});
        red = Add({"t/red", (dir / "red.png").string(), 72, 72});
        white = Add({"t/white", (dir / "white.png").string(), 72, 72});
        // The last value is the pixels per unit: 30 x 10 pixels at 10 per unit make a sprite of 3
        // x 1 units.
        Sprite bandsSprite{"t/bands", (dir / "bands.png").string(), 30, 10, 10};
        // Marks 10 pixels, one unit, at the left and right ends as borders, which matches the red
        // and blue bands exactly.
        bandsSprite.border[0] = bandsSprite.border[2] = 10;
        bands = Add(bandsSprite);
    }
    void TearDown() override { fs::remove_all(dir); }

    const Sprite* Add(Sprite s) { return world.GetSprites().Register(std::move(s)); }
    // Gives each sprite a node of its own, so creation order and sortingOrder can be set against
    // each other. The returned renderer lets a test adjust colour, material or draw mode.
    engine::SpriteRenderer* Put(const Sprite* s, engine::Vec3 pos, int order = 0) {
        auto* r = world.CreateNode(s->name)->AddComponent<engine::SpriteRenderer>();
        r->sprite = s;
        r->sortingOrder = order;
        r->GetNode()->SetPosition(pos);
        return r;
    }
    // Writes to the same frame.png on each call, so an earlier frame has to be loaded into an
    // Image before the next save replaces it.
    fs::path Save(engine::RenderDevice& device) {
        const fs::path png = dir / "frame.png";
        std::string error;
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void. A
        // failed save then shows up again at the caller's Loaded check.
        EXPECT_TRUE(device.SavePng(png.string(), error)) << error;
        return png;
    }

    fs::path dir;
    // The size is put into a config built in place, because the world takes it at construction.
    engine::World world{[] {
        engine::WorldConfig c;
        c.screenWidth = 200;  // wider than 3:4, so the 150 x 200 viewport is pillar-boxed at x 25..175
        c.screenHeight = 200;
        return c;
    }()};
    const Sprite *red = nullptr, *white = nullptr, *bands = nullptr;
};

// At 50 px per unit with the camera at the origin, a world point (x, y) lands on pixel (100 + 50x,
// 100 + 50y). The pixel checks at the end follow from this.
TEST_F(OffscreenRender, SceneDrawsSortedTintedSlicedAndLetterboxed) {
    auto* cam = world.CreateNode("camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 2;  // 50 px per unit
    cam->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
    cam->GetNode()->SetPosition({0, 0, -10});
    // Created first but sorted above the red square: covers its upper-right quarter.
    Put(white, {0.5f, 0.5f, 0}, 1)->color = {0, 0, 1, 1};
    Put(red, {0, 0, 0});
    // Renderer colour times material colour: yellow x cyan = green. Half of it lies in the letterbox.
    auto* tinted = Put(white, {-1.2f, -1.2f, 0});
    tinted->color = {1, 1, 0, 1};
    tinted->GetMaterial()->color = {0, 1, 1, 1};
    // A 3-unit sprite with 1-unit end borders drawn 2.8 units wide: ends stay 50 px, the middle shrinks.
    auto* strip = Put(bands, {0, 1.5f, 0});
    strip->drawMode = engine::SpriteDrawMode::Sliced;
    // 2.8 units are 140 px, so the strip covers x 30..170: red to 80, a green middle of 40 px to
    // 120, then blue. Its height of 0.4 covers y 165..185.
    strip->size = {2.8f, 0.4f};
    // A line from the left to the right edge of the viewport, low on the screen.
    auto* line = world.CreateNode("line")->AddComponent<engine::LineRenderer>();
    line->points = {{-1.5f, -1.8f, 0}, {1.5f, -1.8f, 0}};
    // 0.2 units are 10 px, so the line covers y 5..15 around y 10.
    line->width = 0.2f;
    line->color = {1, 0, 1, 1};

    engine::RenderSystem rs;
    bool uiDrawn = false;
    rs.uiHook = [&](engine::World&, engine::RenderDevice& d) {
        uiDrawn = true;
        d.FillRect({150, 0, 40, 20}, {1, 1, 1, 1});  // clipped to the viewport: stops at x 175
    };
    auto device = engine::RenderDevice::Offscreen(200, 200, dir.string());
    ASSERT_NE(device, nullptr);
    rs.Render(world, *device);
    device->Present();
    EXPECT_TRUE(uiDrawn);

    Image img(Save(*device));
    ASSERT_TRUE(img.Loaded());
    ASSERT_EQ(img.Width(), 200);
    EXPECT_TRUE(Near(img.At(90, 90), kRed));
    // This pixel lies in both squares (red 75..125, blue 100..150), so blue here shows that the
    // sorting order outranks the creation order.
    EXPECT_TRUE(Near(img.At(112, 112), kBlue));
    EXPECT_TRUE(Near(img.At(140, 140), kBlue));
    EXPECT_TRUE(Near(img.At(130, 90), {51, 51, 51, 255}));  // background
    EXPECT_TRUE(Near(img.At(40, 40), kGreen));
    // The tinted square spans x 15..65, so this point would be green if drawing were not cut off
    // at x 25.
    EXPECT_TRUE(Near(img.At(20, 40), kBlack));  // letterbox
    EXPECT_TRUE(Near(img.At(190, 100), kBlack));
    EXPECT_TRUE(Near(img.At(40, 175), kRed));
    EXPECT_TRUE(Near(img.At(74, 175), kRed));
    EXPECT_TRUE(Near(img.At(100, 175), kGreen));
    EXPECT_TRUE(Near(img.At(126, 175), kBlue));
    EXPECT_TRUE(Near(img.At(160, 175), kBlue));
    EXPECT_TRUE(Near(img.At(100, 190), {51, 51, 51, 255}));  // above the 20 px tall strip
    EXPECT_TRUE(Near(img.At(100, 10), {255, 0, 255, 255}));
    // The hook's rectangle and the line both cover this point, so white shows that the UI is drawn
    // after the scene.
    EXPECT_TRUE(Near(img.At(160, 10), {255, 255, 255, 255}));
    // The rectangle reaches x 190, yet the bar beyond x 175 stays black.
    EXPECT_TRUE(Near(img.At(180, 10), kBlack));
}

// One sprite drawn on a black 100 x 100 target: the inside points must come out red and the
// outside points black.
struct PlacementCase {
    const char* name;
    Affine2 toScreen;
    SpriteDrawOptions options;
    std::vector<std::pair<int, int>> inside, outside;
};

TEST_F(OffscreenRender, ACameraBackgroundFillsAViewportThatCoversTheSurface) {
    // An opaque background becomes the clear colour; a translucent one is still laid over black.
    const struct {
        Color background;
        // Half-transparent white over black is 0.5 x 255, rounded to 128, and the result is fully
        // opaque.
        Rgba expected;
    } cases[] = {{{0.2f, 0.4f, 0.6f, 1}, {51, 102, 153, 255}}, {{1, 1, 1, 0.5f}, {128, 128, 128, 255}}};
    world.GetScreen().Resize(150, 200);  // 3:4, so the viewport is the whole surface
    auto* cam = world.CreateNode("camera")->AddComponent<engine::Camera>();
    cam->GetNode()->SetPosition({0, 0, -10});
    Put(red, {0, 0, 0});
    for (const auto& c : cases) {
        cam->backgroundColor = c.background;
        // A fresh device for each case, so no pixel of the previous background can satisfy the
        // checks.
        auto device = engine::RenderDevice::Offscreen(150, 200, dir.string());
        ASSERT_NE(device, nullptr);
        engine::RenderSystem().Render(world, *device);
        device->Present();
        Image img(Save(*device));
        ASSERT_TRUE(img.Loaded());
        // Probes one pixel in from two opposite corners, where a viewport or clear that fell short
        // of the surface would show.
        EXPECT_TRUE(Near(img.At(1, 1), c.expected));
        EXPECT_TRUE(Near(img.At(148, 198), c.expected));
        EXPECT_TRUE(Near(img.At(75, 100), kRed));
    }
}

TEST_F(OffscreenRender, PlacementRotationSkewAndFill) {
    // The scale applies first and the translation second: the unit sprite's edges at -0.5 and 0.5
    // become -30 and 30, then 20 and 80.
    const Affine2 at = Affine2::Translate({50, 50}) * Affine2::Scale(60, 60);  // 1 unit -> 60 px, 20..80
    // Sine and cosine of 45 degrees. The turned square has its tips 60 x 0.7071 = 42.4 px from the
    // centre, so (50, 88) is inside while the old corner region at (23, 23) is not.
    const float c = 0.70710678f;
    SpriteDrawOptions hFill, vFill, flipFill;
    hFill.fill = engine::FillMethod::Horizontal;
    hFill.fillAmount = 0.5f;
    vFill.fill = engine::FillMethod::Vertical;
    // A quarter of 60 px is 15 px, hence the range 65..80 when filling from the top.
    vFill.fillAmount = 0.25f;
    vFill.fillOrigin = 1;  // from the top: y 65..80
    flipFill = hFill;
    flipFill.flipX = true;  // the filled left half lands on the right
    // Outside points are picked to fail if the transform is ignored. Without its skew term the
    // skewed piece would be the upright square 30..70, which contains both (35, 66) and (65, 34).
    // The sprite is a single colour, so the mirrored case checks that a negative scale still
    // covers the area, not which way up the image lands.
    const std::vector<PlacementCase> cases = {
        {"plain", at, {}, {{22, 22}, {50, 50}, {78, 78}}, {{18, 50}, {50, 82}}},
        {"rotated 45",
         Affine2::Translate({50, 50}) * Affine2{60 * c, 60 * c, -60 * c, 60 * c, 0, 0},
         {},
         {{50, 50}, {50, 88}, {88, 50}},
         {{23, 23}, {77, 77}}},
        {"mirrored",
         Affine2::Translate({50, 50}) * Affine2::Scale(60, -60),
         {},
         {{50, 50}, {25, 25}},
         {{15, 50}}},
        {"skewed",
         Affine2::Translate({50, 50}) * Affine2{40, 0, 20, 40, 0, 0},
         {},
         {{50, 50}, {65, 65}, {35, 35}},
         {{35, 66}, {65, 34}}},
        {"horizontal fill", at, hFill, {{25, 50}, {45, 50}}, {{56, 50}, {75, 50}}},
        {"vertical fill from top", at, vFill, {{50, 70}, {50, 78}}, {{50, 60}, {50, 25}}},
        {"flipped fill", at, flipFill, {{56, 50}, {75, 50}}, {{25, 50}, {45, 50}}},
    };
    for (const auto& pc : cases) {
        auto device = engine::RenderDevice::Offscreen(100, 100, dir.string());
        ASSERT_NE(device, nullptr);
        device->Clear(Color::Black());
        // Drawn straight on the device with no camera, so the matrix maps sprite units directly to
        // pixels.
        device->DrawSprite(*red, pc.toScreen, Color::White(), pc.options);
        device->Present();
        Image img(Save(*device));
        ASSERT_TRUE(img.Loaded());
        for (auto [x, y] : pc.inside)
            EXPECT_TRUE(Near(img.At(x, y), kRed, 40)) << pc.name << " at " << x << "," << y;
        for (auto [x, y] : pc.outside)
            EXPECT_TRUE(Near(img.At(x, y), kBlack, 40)) << pc.name << " at " << x << "," << y;
    }
}

TEST_F(OffscreenRender, TextIsDrawnInItsBoxAndMeasuredPerLine) {
    // The device gets the game's assets folder instead of the temporary one, because the text
    // needs the real fonts.
    auto device = engine::RenderDevice::Offscreen(200, 100, PINFALL_ASSETS_DIR);
    ASSERT_NE(device, nullptr);
    std::string warning;
    device->SetWarningSink([&](const std::string& m) { warning = m; });
    engine::TextStyle style;
    style.fontSize = 40;
    const engine::Vec2 one = device->MeasureText("Win", style, 0);
    EXPECT_GT(one.x, 30);
    EXPECT_NEAR(device->MeasureText("Win\nWin", style, 0).y, 2 * one.y, 0.5f);
    // A carriage return with a line feed must count as one break; two would make the text three
    // lines high.
    EXPECT_NEAR(device->MeasureText("Win\r\nWin", style, 0).y, 2 * one.y, 0.5f);
    // One and a half word widths cannot hold two words, so each of the three wraps onto its own
    // line.
    EXPECT_NEAR(device->MeasureText("Win Win Win", style, one.x * 1.5f).y, 3 * one.y, 0.5f);

    device->Clear(Color::Black());
    style.color = {0, 1, 0, 1};
    style.outline = true;
    style.outlineColor = {1, 0, 0, 1};
    style.align = engine::TextAlign::MiddleLeft;
    device->DrawText("HHH", style, Affine2::Translate({100, 50}), {100, 60});
    device->Present();
    EXPECT_EQ(warning, "");
    Image img(Save(*device));
    int green = 0, red = 0, outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const Rgba p = img.At(x, y);
            // Skips the black background. Blended edge pixels go on to count for the outside check
            // even if they are neither clearly green nor clearly red.
            if (p.r < 40 && p.g < 40) continue;
            if (x < 45 || x > 160) ++outside;  // left aligned in the box 50..150 (plus the outline)
            if (p.g > 200 && p.r < 60) ++green;
            if (p.r > 200 && p.g < 60) ++red;
        }
    // Both colours must appear in quantity: green proves the fill, red proves the outline, and
    // neither may hide the other.
    EXPECT_GT(green, 100);
    EXPECT_GT(red, 50);
    EXPECT_EQ(outside, 0);
}

TEST_F(OffscreenRender, EachCharacterIsDrawnFromTheFirstFontThatHasIt) {
    auto device = engine::RenderDevice::Offscreen(400, 100, PINFALL_ASSETS_DIR);
    ASSERT_NE(device, nullptr);
    // The game font draws the Latin, Cyrillic and Turkish letters; the CJK subsets the rest.
    EXPECT_EQ(device->MissingGlyphs("Level Уровень Bölüm レベル 레벨 关卡 {} 1/10"), "");
    // Only the character without a glyph is returned; its Latin neighbours are not.
    EXPECT_EQ(device->MissingGlyphs("aकb"), "क");  // a script no font of the game has
    EXPECT_EQ(device->MissingGlyphs("龘"), "龘");  // a character no catalogue uses
    engine::TextStyle style;
    style.fontSize = 40;
    style.language = "ja";
    const float latin = device->MeasureText("AB", style, 0).x;
    const float mixed = device->MeasureText("ABレベル", style, 0).x;
    // Both strings start with AB, so the difference is the width of the three kana, each expected
    // to average over 30 px at size 40.
    EXPECT_GT(mixed, latin + 3 * 30) << "the kana are measured in their own font";

    device->Clear(Color::Black());
    style.color = {0, 1, 0, 1};
    device->DrawText("レベル", style, Affine2::Translate({200, 50}), {400, 100});
    device->Present();
    Image img(Save(*device));
    int lit = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x) lit += img.At(x, y).g > 200;
    // Counts bright pixels instead of comparing shapes: enough to tell drawn glyphs from an empty
    // frame without depending on exact outlines.
    EXPECT_GT(lit, 150) << "the kana are drawn, not left blank";
}

TEST_F(OffscreenRender, MissingImageDrawsNothingAndIsReportedOnce) {
    auto device = engine::RenderDevice::Offscreen(50, 50, dir.string());
    int warnings = 0;
    device->SetWarningSink([&](const std::string& m) {
        ++warnings;
        EXPECT_NE(m.find("nowhere.png"), std::string::npos) << m;
    });
    // The sprite is not registered, and its path names a file that SetUp does not create.
    const Sprite ghost{"t/ghost", "art/nowhere.png", 72, 72};
    device->Clear(Color::Black());
    for (int i = 0; i < 3; ++i)
        device->DrawSprite(ghost, Affine2::Translate({25, 25}) * Affine2::Scale(40, 40), Color::White());
    // Three draws of the same sprite give one warning, so a missing image does not repeat its
    // message in each frame.
    EXPECT_EQ(warnings, 1);
    std::string error;
    // The target folder does not exist, so saving must return false and name the file in the
    // error.
    EXPECT_FALSE(device->SavePng((dir / "no/such/folder/x.png").string(), error));
    EXPECT_NE(error.find("x.png"), std::string::npos) << error;
}

}  // namespace

// Objects are placed so that single glass, glass over an opaque square and empty space can each be
// probed. Red covers x 50..100 and blue x 100..150, both at y 75..125; green covers x 100..150 at
// y 105..155 and so overlaps blue at y 105..125.
TEST_F(OffscreenRender, TransparentShotKeepsCoverageAndTrueColours) {
    auto* cam = world.CreateNode("camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 2;  // 50 px per unit; the viewport is x 25..175
    cam->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
    Put(red, {-0.5f, 0, 0})->color = {1, 0, 0, 0.5f};  // see-through glass
    Put(white, {0.5f, 0, 0}, 1)->color = {0, 0, 1, 1};
    Put(white, {0.5f, 0.6f, 0}, 2)->color = {0, 1, 0, 0.5f};  // half over the blue square, half over nothing
    auto device = engine::RenderDevice::Offscreen(200, 200, dir.string());
    ASSERT_NE(device, nullptr);
    const fs::path png = dir / "shot.png";
    std::string error;
    // The test neither renders nor presents beforehand: this call takes the world and the device
    // and writes the PNG itself.
    ASSERT_TRUE(engine::SaveTransparentShot(world, *device, png.string(), error)) << error;
    Image img(png);
    ASSERT_TRUE(img.Loaded());
    EXPECT_TRUE(Near(img.At(100, 190), {0, 0, 0, 0}));    // no camera background
    EXPECT_TRUE(Near(img.At(10, 100), {0, 0, 0, 0}));     // no letterbox
    // The colour is stored unmultiplied: red stays 255 with the half coverage in alpha alone.
    // Colour already multiplied by alpha would read 128 here.
    EXPECT_TRUE(Near(img.At(60, 90), {255, 0, 0, 128}));  // the glass keeps its red and its alpha
    EXPECT_TRUE(Near(img.At(140, 80), kBlue));
    // Half green over opaque blue gives 0.5 of each, and the alpha adds up to 0.5 + 0.5 x 1 = 1.
    EXPECT_TRUE(Near(img.At(140, 110), {0, 128, 128, 255}));  // green glass over blue
    EXPECT_TRUE(Near(img.At(140, 150), {0, 255, 0, 128}));    // green glass over nothing
}
