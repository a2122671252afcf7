// The frame a player sees, in a window with SDL's software renderer: the game's own scene (background,
// HUD, boxes, holding row, board, booster bar) of a shipped level, while the greedy bot plays it (bars
// swing and fall) and at rest (no taps, the board settled), beside a do-nothing frame (clear and
// present) of a window of the same size, in turns in this one program. Each figure is the CPU time of
// this thread per frame (the game's frame: the world's step, drawing and presenting), the median of the
// repeats, so other work on a shared machine does not count. Needs a display (scripts/bench.sh starts
// Xvfb). Also printed: where the frame goes (the medians of its parts) and the median of the frames in
// which the board moved (more than the HUD's idle animations changed).
// Usage: bench_frame [--level N] [--frames F] [--repeats R] [--whole|--before] [--moving|--rest]
// [--size WxH]...
//   --whole: draw every frame whole, as before only changes were drawn (for comparison);
//   --before: also scale sprites on every draw, as the window did before sizes were kept.
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/DirtyRegionDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/UISystem.h"
#include "game/GameSetup.h"
#include "game/component/level/Level.h"
#include "game/tools/PlayBot.h"

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Window {
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::RenderDevice> device;
    Window(int w, int h, const char* title) {
        window = SDL_CreateWindow(title, 0, 0, w, h, 0);
        if (window) device = engine::RenderDevice::ForWindow(window, PINFALL_ASSETS_DIR);
    }
    ~Window() {
        device.reset();
        if (window) SDL_DestroyWindow(window);
    }
    void Pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }
};

// Where a game's frame goes: the world's step, recording the drawing, drawing what changed, presenting;
// and the frames in which more changed than the HUD's idle animations (bars swinging or falling).
struct Split {
    std::vector<double> step, record, draw, present, boardMoving;
};

// More of the surface than this changed: the board moved (the HUD's idle animations are under 2 %).
constexpr float kBoardMovingShare = 0.03f;

// Milliseconds of CPU per frame of the game, moving (the bot plays) or at rest.
double GameFrames(int w, int h, int level, bool moving, int frames, bool whole, bool before,
                  Split* split = nullptr) {
    Window win(w, h, "pinfall frame");
    if (!win.device) return -1;
    if (auto* sdl = dynamic_cast<engine::SdlRenderDevice*>(win.device.get())) sdl->SetKeptSizes(!before);
    engine::Logger log;
    nGame::StartOptions start = nGame::HeadlessStartOptions(PINFALL_ASSETS_DIR, 1, &log, level);
    start.world.screenWidth = win.device->Width();
    start.world.screenHeight = win.device->Height();
    auto world = nGame::StartGame(std::move(start));
    for (int i = 0; i < 240 && !nGame::nGameComponent::nLevel::Level::gInstance(*world); ++i)
        world->StepFrames(1);
    engine::RenderSystem renderer;
    renderer.uiHook = [](engine::World& wd, engine::RenderDevice& d) { wd.GetUI().Draw(wd, d); };
    engine::DirtyRegionDevice frame(*win.device);
    frame.SetEnabled(!whole && !before);
    nGame::nTools::BotPacer bot(moving ? nGame::nTools::PlayBot::Create("greedy") : nullptr);
    // At rest the board settles first; moving, the bot's first taps set bars swinging.
    const int settle = moving ? 30 : 180;
    std::vector<double> costs;
    for (int f = 0; f < settle + frames; ++f) {
        win.Pump();
        const double t0 = ThreadCpuSeconds();
        if (moving) bot.BeforeFrame(*world);
        world->StepFrames(1);
        const double t1 = ThreadCpuSeconds();
        renderer.Render(*world, frame);
        const double t2 = ThreadCpuSeconds();
        frame.Flush();
        const double t3 = ThreadCpuSeconds();
        frame.Present();
        const double t4 = ThreadCpuSeconds();
        if (f >= settle) {
            costs.push_back((t4 - t0) * 1e3);
            if (split) {
                split->step.push_back((t1 - t0) * 1e3);
                split->record.push_back((t2 - t1) * 1e3);
                split->draw.push_back((t3 - t2) * 1e3);
                split->present.push_back((t4 - t3) * 1e3);
                // Drawn whole, a frame does not tell what changed.
                if (!whole && !before && frame.LastShare() > kBoardMovingShare)
                    split->boardMoving.push_back((t4 - t0) * 1e3);
            }
        }
    }
    return Median(costs);
}

double BareFrames(int w, int h, int frames) {
    Window win(w, h, "bare present");
    if (!win.device) return -1;
    std::vector<double> costs;
    for (int f = 0; f < frames + 10; ++f) {
        win.Pump();
        const double t0 = ThreadCpuSeconds();
        win.device->Clear(engine::Color::Black());
        win.device->Present();
        if (f >= 10) costs.push_back((ThreadCpuSeconds() - t0) * 1e3);
    }
    return Median(costs);
}

}  // namespace

int main(int argc, char** argv) {
    int level = 40, frames = 240, repeats = 3;
    bool whole = false, before = false;
    std::vector<bool> states{true, false};
    std::vector<std::pair<int, int>> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--level" && i + 1 < argc) {
            level = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--frames" && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--repeats" && i + 1 < argc) {
            repeats = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--moving" || a == "--rest") {
            states = {a == "--moving"};
        } else if (a == "--whole") {
            whole = true;
        } else if (a == "--before") {
            before = true;
        } else if (a == "--size" && i + 1 < argc) {
            int w = 0, h = 0;
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return 2;
            sizes.emplace_back(w, h);
        } else {
            std::fprintf(
                stderr,
                "usage: %s [--level N] [--frames F] [--repeats R] [--whole|--before] [--moving|--rest] "
                "[--size WxH]...\n",
                argv[0]);
            return 2;
        }
    }
    if (sizes.empty()) sizes = {{540, 960}, {1080, 1920}};
    // The software renderer, as on a machine without a GPU.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_frame: no display: %s\n", SDL_GetError());
        return 1;
    }
    std::printf("real frame: level %d, %d frames, %d repeats, software renderer%s\n", level, frames, repeats,
                before  ? ", drawn whole and scaled on every draw"
                : whole ? ", drawn whole"
                        : "");
    std::printf(
        "size state game_ms bare_ms ratio step_ms record_ms draw_ms present_ms board_moving_ms "
        "board_moving_frames\n");
    for (const auto& [w, h] : sizes)
        for (const bool moving : states) {
            std::vector<double> game, bare, ratio;
            Split split;
            for (int r = 0; r < repeats; ++r) {
                const double g = GameFrames(w, h, level, moving, frames, whole, before, &split);
                const double b = BareFrames(w, h, frames);
                if (g < 0 || b <= 0) {
                    std::fprintf(stderr, "bench_frame: cannot open a %d x %d window\n", w, h);
                    return 1;
                }
                game.push_back(g);
                bare.push_back(b);
                ratio.push_back(g / b);
            }
            std::printf("%dx%d %s %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %zu\n", w, h,
                        moving ? "moving" : "rest", Median(game), Median(bare), Median(ratio),
                        Median(split.step), Median(split.record), Median(split.draw), Median(split.present),
                        Median(split.boardMoving), split.boardMoving.size());
        }
    SDL_Quit();
    return 0;
}
