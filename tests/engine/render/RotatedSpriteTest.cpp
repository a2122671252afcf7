// Turned sprites in the software renderer are blended from finished images once a board holds still.
// The screenshots must match those of a renderer drawing every turned sprite texel by texel, and a
// sprite that moves must never be shown where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "RenderTestUtil.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace {

namespace fs = std::filesystem;
using render_test::Image;

// A fixed scene of six turned bars that can be drawn on several offscreen devices by one shared
// renderer. The tests compare a device that has drawn many frames with one that has drawn a single
// frame and so has nothing kept from earlier ones.
class RotatedSprites : public ::testing::Test {
protected:
    void SetUp() override {
        dir = render_test::TempDir("turned");
        render_test::WritePng(dir / "bar.png", 120, 30,
                              {{250, 60, 40, 255}, {40, 200, 90, 160}, {30, 60, 250, 255}});
        const auto* bar = world.GetSprites().Register({"t/bar", (dir / "bar.png").string(), 120, 30, 40});
        auto* cam = world.CreateNode("camera")->AddComponent<engine::Camera>();
        // The size is half the height of the view, so 8 units span the 320 px.
        cam->orthographicSize = 4;  // 40 px per unit on 320 px
        cam->GetNode()->SetPosition({0, 0, -10});
        for (int i = 0; i < 6; ++i) {
            auto* r = world.CreateNode("bar")->AddComponent<engine::SpriteRenderer>();
            r->sprite = bar;
            // Odd bars are see-through by tint, and the middle band of the picture is see-through
            // by itself, so both kinds of alpha get blended and multiplied.
            r->color = {1, 1, 1, i % 2 ? 0.8f : 1.0f};
            r->sortingOrder = i;
            // Two columns and three rows, the row coming from integer division: bar 3 stands at
            // (1.5, -0.3) and is turned by -50 + 3 * 23 = 19 degrees.
            r->GetNode()->SetPosition(
                {-1.5f + static_cast<float>(i % 2) * 3.0f, -2.5f + static_cast<float>(i / 2) * 2.2f, 0});
            r->GetNode()->SetLocalEulerAngles({0, 0, -50.0f + static_cast<float>(i) * 23.0f});
            bars.push_back(r->GetNode());
        }
    }
    void TearDown() override { fs::remove_all(dir); }

    // The scene after `frames` frames on one device, saved as a PNG.
    fs::path Shot(engine::RenderDevice& device, int frames, const std::string& name) {
        // The frame count is what a test varies: the scene is the same in each of these frames,
        // and only the last one ends up in the file.
        for (int i = 0; i < frames; ++i) {
            renderer.Render(world, device);
            device.Present();
        }
        const fs::path png = dir / (name + ".png");
        std::string error;
        EXPECT_TRUE(device.SavePng(png.string(), error)) << error;
        return png;
    }
    std::unique_ptr<engine::RenderDevice> Device() {
        return engine::RenderDevice::Offscreen(240, 320, dir.string());
    }

    // Pixels whose channels differ by more than 2, and the largest difference.
    static std::pair<int, int> Difference(const fs::path& a, const fs::path& b) {
        Image x(a), y(b);
        EXPECT_TRUE(x.Loaded() && y.Loaded());
        int off = 0, worst = 0;
        // The bounds come from the first picture alone and At checks no range, so both must have
        // one size, as pictures from Device() do.
        for (int j = 0; j < x.Height(); ++j)
            for (int i = 0; i < x.Width(); ++i) {
                const auto p = x.At(i, j), q = y.At(i, j);
                const int d = std::max(
                    {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
                worst = std::max(worst, d);
                // A difference of exactly 2 is let through as rounding, though it still counts
                // towards worst.
                off += d > 2;
            }
        return {off, worst};
    }

    fs::path dir;
    // The world gets the same 240 by 320 screen that Device() asks for.
    engine::World world{[] {
        engine::WorldConfig c;
        c.screenWidth = 240;
        c.screenHeight = 320;
        return c;
    }()};
    engine::RenderSystem renderer;
    std::vector<engine::Node*> bars;
};

TEST_F(RotatedSprites, AStillBoardLooksTheSameDrawnFromItsKeptImages) {
    auto once = Device();
    auto kept = Device();
    ASSERT_TRUE(once && kept);
    const fs::path direct = Shot(*once, 1, "direct");
    // By the fourth frame the scene has held still for three, while the other device drew its only
    // frame with nothing to reuse.
    const fs::path cached = Shot(*kept, 4, "cached");
    const auto [off, worst] = Difference(direct, cached);
    EXPECT_EQ(off, 0) << "largest channel difference " << worst;
}

TEST_F(RotatedSprites, AMovedOrRetintedSpriteIsDrawnWhereAndHowItIsNow) {
    auto kept = Device();
    ASSERT_TRUE(kept);
    Shot(*kept, 3, "before");
    // At 40 px per unit this moves bar 1 by 14.8 px across and 8.4 px down, while the next line
    // moves bar 4 by only 0.52 px, a shift that is easily lost if positions are compared too
    // coarsely.
    bars[1]->SetPosition(bars[1]->GetPosition() + engine::Vec3{0.37f, -0.21f, 0});
    bars[4]->SetPosition(bars[4]->GetPosition() + engine::Vec3{0.013f, 0, 0});
    bars[2]->SetLocalEulerAngles({0, 0, 12.5f});
    bars[3]->GetComponent<engine::SpriteRenderer>()->color = {0.3f, 1, 0.6f, 1};
    // Just one frame follows the changes, so a picture left over from the still board would show
    // up here. Bars 0 and 5 stay as they were.
    const fs::path after = Shot(*kept, 1, "after");
    auto fresh = Device();
    const fs::path direct = Shot(*fresh, 1, "direct");
    const auto [off, worst] = Difference(direct, after);
    EXPECT_EQ(off, 0) << "largest channel difference " << worst;
}

}  // namespace
