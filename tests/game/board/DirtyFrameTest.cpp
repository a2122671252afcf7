// Drawing only what changed must show what drawing everything shows: the same world is drawn each frame
// through a DirtyRegionDevice onto a surface that keeps the last frame, and whole onto a fresh one.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/DirtyRegionDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/tools/PlayBot.h"
#include "support/GameHarness.h"

namespace {

using namespace pinfall::test;
using nGame::nTools::BotPacer;
using nGame::nTools::PlayBot;

// The first differing pixel, as text; empty when the frames are equal.
std::string FirstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width) {
    if (a.size() != b.size()) return "sizes differ";
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "pixel (%zu, %zu) from the top: %08x drawn by regions, %08x whole",
                          i % static_cast<size_t>(width), i / static_cast<size_t>(width), a[i], b[i]);
            return buf;
        }
    return "";
}

// A device of either kind: an offscreen surface (screenshots), or a window's software renderer (the
// window without a GPU: no CPU copies of the images, tints baked into the kept sizes).
struct Surface {
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::RenderDevice> device;
    Surface(bool inWindow, int w, int h) {
        if (!inWindow) {
            device = engine::RenderDevice::Offscreen(w, h, PINFALL_ASSETS_DIR);
            return;
        }
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("dirty", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        if (window) device = engine::RenderDevice::ForWindow(window, PINFALL_ASSETS_DIR);
    }
    ~Surface() {
        device.reset();
        if (window) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
};

class DirtyFrame : public ::testing::TestWithParam<bool> {};

TEST_P(DirtyFrame, EqualsTheWholeFrameOverALevelPlayedByTheBot) {
    constexpr int kW = 540, kH = 960;
    HarnessOptions o =
        HarnessOptions::Board(std::filesystem::path(PINFALL_ASSETS_DIR) / "levels" / "level 7.json");
    o.screenWidth = kW;
    o.screenHeight = kH;
    GameHarness game(o);
    engine::World& world = game.World();
    Surface keptSurface(GetParam(), kW, kH), freshSurface(GetParam(), kW, kH);
    ASSERT_TRUE(keptSurface.device && freshSurface.device) << SDL_GetError();
    ASSERT_TRUE(keptSurface.device->KeepsPixels());
    engine::RenderDevice* fresh = freshSurface.device.get();
    engine::DirtyRegionDevice regions(*keptSurface.device);
    engine::RenderSystem renderer;
    renderer.uiHook = [](engine::World& w, engine::RenderDevice& d) { w.GetUI().Draw(w, d); };

    BotPacer bot(PlayBot::Create("greedy"));
    std::vector<uint32_t> a, b;
    std::string error;
    int partial = 0, atRest = 0, frames = 0;  // frames drawn in part; of those, nearly nothing
    int fromKept = 0;                         // frames with a region started from what lay under it
    // Past the win, so the popup's arrival is drawn too.
    int afterEnd = 90;
    while (frames < 60 * 120 && afterEnd > 0) {
        if (nGame::GetPlayResult(world) != nGame::PlayResult::None) --afterEnd;
        bot.BeforeFrame(world);
        game.Step();
        ++frames;
        renderer.Render(world, regions);
        regions.Present();
        if (regions.LastShare() < 1) ++partial;
        if (regions.LastShare() < 0.05f) ++atRest;  // the board still, only the HUD's sparkles
        if (regions.LastFromKept() > 0) ++fromKept;
        renderer.Render(world, *fresh);
        fresh->Present();
        ASSERT_TRUE(regions.ReadPixels(a, error)) << error;
        ASSERT_TRUE(fresh->ReadPixels(b, error)) << error;
        const std::string diff = FirstDifference(a, b, kW);
        ASSERT_EQ(diff, "") << "frame " << frames;
    }
    EXPECT_EQ(nGame::GetPlayResult(world), nGame::PlayResult::Win);
    // The comparison means something only when most frames were drawn in part.
    EXPECT_GT(partial, frames / 2) << "of " << frames << " frames";
    EXPECT_GT(atRest, 0);
    EXPECT_GT(fromKept, frames / 4) << "of " << frames << " frames";
}

INSTANTIATE_TEST_SUITE_P(Devices, DirtyFrame, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Window" : "Offscreen"; });

}  // namespace
