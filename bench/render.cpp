// One software-rendered 1080 x 1920 frame of a busy board: ~120 sprites (bars partly rotated, holes,
// screws) and 20 world texts. Uses the shipped art when it is built, generated sprites otherwise.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace {

namespace fs = std::filesystem;

// A stand-in for missing art: a white disc-ish square of the given size, written once.
const engine::Sprite* Generated(engine::World& world, const fs::path& dir, const std::string& name, int w,
                                int h) {
    const fs::path file = dir / (name + ".png");
    if (!fs::exists(file)) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 240, 240, 240, 220));
        IMG_SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
    }
    // The "gen/" prefix keeps this entry apart from a shipped sprite registered under its own key.
    return world.GetSprites().Register({"gen/" + name, file.string(), w, h, 72});
}

// A registered sprite is used only if its image file is on disk too; a known key alone is not
// enough.
const engine::Sprite* Art(engine::World& world, const fs::path& gen, const std::string& key, int w, int h) {
    const engine::Sprite* s = world.GetSprites().Get(key);
    if (s && fs::exists(world.GetAssetsDir() / s->file)) return s;
    // Drops everything up to the first slash, so "board/bar_3" becomes "bar_3" and the generated
    // file needs no subfolder. A key without a slash stays whole, because npos + 1 wraps to 0.
    return Generated(world, gen, key.substr(key.find('/') + 1), w, h);
}

// The argument is the share of bars (and their second screw) drawn turned, in percent.
void BM_SoftwareFrame1080x1920(benchmark::State& state) {
    const int rotatedPercent = static_cast<int>(state.range(0));
    // The process id keeps runs going on at the same time from sharing a directory that each
    // deletes at its end.
    const fs::path gen = fs::temp_directory_path() / ("pinfall-bench-render-" + std::to_string(::getpid()));
    fs::create_directories(gen);
    {
        // This inner scope destroys the device, render system and world before remove_all deletes
        // the generated images.
        engine::WorldConfig cfg;
        cfg.assetsDir = PINFALL_ASSETS_DIR;
        engine::World world(std::move(cfg));
        auto* cam = world.CreateNode("camera")->AddComponent<engine::Camera>();
        // Half the height of the view: 1920 / 72 = 26.667 units, halved to 13.333.
        cam->orthographicSize = 13.333f;  // 72 px per unit on 1920 px
        cam->GetNode()->SetPosition({0, 0, -10});

        // At 72 px per unit these bars are 3, 5 and 4 units long. The sizes passed matter only
        // when the art has to be generated.
        const engine::Sprite* bars[3] = {Art(world, gen, "board/bar_3", 216, 80),
                                         Art(world, gen, "board/bar_5", 360, 80),
                                         Art(world, gen, "board/bar_4", 288, 80)};
        const engine::Sprite* hole = Art(world, gen, "board/hole", 56, 56);
        const engine::Sprite* head = Art(world, gen, "board/screw_head", 65, 65);
        const engine::Sprite* pattern = Art(world, gen, "board/pattern_star", 43, 43);
        int drawn = 0;
        auto put = [&](const engine::Sprite* s, engine::Vec2 p, float angle, engine::Color c, int order) {
            auto* r = world.CreateNode("s")->AddComponent<engine::SpriteRenderer>();
            r->sprite = s;
            r->color = c;
            r->sortingOrder = order;
            r->GetNode()->SetPosition({p.x, p.y, 0});
            r->GetNode()->SetLocalEulerAngles({0, 0, angle});
            ++drawn;
        };
        for (int i = 0; i < 24; ++i) {
            // Four columns and six rows, with centers from (-4.5, -8) to (4.5, 5).
            const engine::Vec2 p{-4.5f + static_cast<float>(i % 4) * 3.0f,
                                 -8.0f + static_cast<float>(i / 4) * 2.6f};
            // 37 and 24 share no factor, so i * 37 % 24 takes each value from 0 to 23 once and
            // scatters the turned bars over the grid. At 25 percent the values 0 to 5 pass, which
            // turns 6 bars; at 67 percent 0 to 16 pass, which turns 17.
            const bool turned = (i * 37 % 24) * 100 < rotatedPercent * 24;
            // Turned bars lie between -40 and 39 degrees: bar 1 gets 17 - 40 = -23.
            const float angle = turned ? static_cast<float>(i * 17 % 80) - 40.0f : 0.0f;
            put(bars[i % 3], p, angle, {0.5f, 0.8f, 1.0f, 0.7f}, i);
            if (i < 32) {
                // Sorting orders come in bands by kind: bars from 0, holes from 100, heads from
                // 200, patterns from 300. With its bar, each pass adds five sprites, 120 over the
                // 24 passes.
                put(hole, p + engine::Vec2{-0.9f, 0}, 0, engine::Color::White(), 100 + i);
                put(head, p + engine::Vec2{-0.9f, 0}, 0, {1, 0.4f, 0.4f, 1}, 200 + i);
                put(pattern, p + engine::Vec2{-0.9f, 0}, 0, {0.6f, 0.1f, 0.1f, 1}, 300 + i);
                // This second screw turns by a fixed 30 degrees, whatever the angle of its bar,
                // and its offset stays horizontal.
                put(head, p + engine::Vec2{0.9f, 0}, turned ? 30.0f : 0.0f, {0.4f, 1, 0.4f, 1}, 200 + i);
            }
        }
        // Five columns by four rows, at heights 9 to 12, inside the view's upper edge at 13.333.
        // The labels run from 3 to 22, and every second one is outlined.
        for (int i = 0; i < 20; ++i) {
            auto* t = world.CreateNode("t")->AddComponent<engine::TextRenderer>();
            t->text = std::to_string(i + 3);
            t->fontSize = 0.5f;
            t->outline = i % 2 == 0;
            t->GetNode()->SetPosition(
                {-6.0f + static_cast<float>(i % 5) * 3.0f, 9.0f + static_cast<float>(i / 5)});
            t->sortingOrder = 500;
        }

        auto device = engine::RenderDevice::Offscreen(1080, 1920, world.GetAssetsDir().string());
        engine::RenderSystem rs;
        rs.Render(world, *device);  // first frame loads the textures
        device->Present();
        for (auto _ : state) {
            rs.Render(world, *device);
            device->Present();
        }
        state.counters["sprites"] = drawn;
        state.counters["texts"] = 20;
        state.counters["rotated_pct"] = rotatedPercent;
        // A constant printed beside the measured time; nothing here compares the two.
        state.counters["target_ms"] = 8;
    }
    fs::remove_all(gen);
}
BENCHMARK(BM_SoftwareFrame1080x1920)->Arg(0)->Arg(25)->Arg(67)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
