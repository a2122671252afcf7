#include "app/Headless.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/GameBoot.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/GameSetup.h"
#include "game/tools/PlayBot.h"

namespace pinfall {

namespace fs = std::filesystem;

namespace {

// Feeds taps from a script or a bot into the world before each frame, and after it counts each as
// taken by the board or swallowed before the board saw it (a platform overlay, a UI element).
class TapFeeder {
public:
    TapFeeder(std::vector<ScriptTap> script, std::unique_ptr<nGame::nTools::PlayBot> bot)
        : _script(std::move(script)), _bot(std::move(bot)) {}

    void BeforeFrame(engine::World& world) {
        _queued = 0;
        const double next = world.GetTime().GetTime() + world.FixedFrameSeconds();
        while (_next < _script.size() && _script[_next].seconds <= next + 1e-9) {
            if (nGame::nTools::TapWorldPoint(world, {_script[_next].x, _script[_next].y})) ++_queued;
            ++_next;
        }
        if (_bot.BeforeFrame(world)) ++_queued;
    }
    void AfterFrame(engine::World& world) {
        if (world.GetInput().PointerDownConsumed()) _ignored += _queued;
        else _taps += _queued;
    }
    int Taps() const { return _taps; }
    int Ignored() const { return _ignored; }

private:
    std::vector<ScriptTap> _script;
    size_t _next = 0;
    nGame::nTools::BotPacer _bot;
    int _queued = 0, _taps = 0, _ignored = 0;
};

int Fail(const std::string& message) {
    PrintError(message);
    return 2;
}

// Steps until `frames` frames have run or `done` says so; false when the wall-time bound came first.
bool Run(engine::World& world, TapFeeder& feeder, long frames, double wallSeconds, const std::function<bool()>& done) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wallSeconds));
    while (world.GetTime().GetFrameCount() < frames) {
        feeder.BeforeFrame(world);
        world.StepFrames(1);
        feeder.AfterFrame(world);
        if (done && done()) return true;
        if (Clock::now() > deadline) return false;
    }
    return true;
}

void WallTimeNote(double seconds, const char* bound) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "stopped after %g seconds of real time (%s)", seconds, bound);
    PrintError(buf);
}

}  // namespace

int RunHeadlessPlay(const Options& o, const fs::path& assetsDir) {
    std::vector<ScriptTap> script;
    std::string error;
    if (o.script && !ParseTapScript(*o.script, script, error)) return Fail(error);
    engine::Logger log;
    // The JSON line is the output; the debug log goes to --log-file, and to the terminal with --verbose.
    if (o.verbose) log.EnableConsole(true);
    if (o.logFile && !log.OpenFile(*o.logFile)) return Fail("cannot write the log file " + *o.logFile);
    BootResult boot = BootGame(o, assetsDir, log, true, 1080, 1920);
    if (!boot.world) return Fail(boot.error);
    engine::World& world = *boot.world;

    TapFeeder feeder(std::move(script), o.bot.empty() ? nullptr : nGame::nTools::PlayBot::Create(o.bot));
    nGame::PlayResult result = nGame::PlayResult::None;
    const long maxFrames = std::lround(o.maxSeconds * 60.0);
    const double wall = MaxWallSeconds(o);
    if (!Run(world, feeder, maxFrames, wall, [&] { return (result = nGame::GetPlayResult(world)) != nGame::PlayResult::None; }))
        WallTimeNote(wall, "--max-wall-seconds");
    nlohmann::ordered_json line;
    line["result"] = result == nGame::PlayResult::Win ? "win" : result == nGame::PlayResult::Lose ? "lose" : "timeout";
    line["level"] = nGame::GetShownLevel(world);
    line["taps"] = feeder.Taps();
    line["taps_ignored"] = feeder.Ignored();
    line["game_seconds"] = std::round(world.GetTime().GetTime() * 1000.0) / 1000.0;
    line["frames"] = world.GetTime().GetFrameCount();
    std::cout << line.dump() << std::endl;
    return 0;
}

int RunScreenshot(const Options& o, const fs::path& assetsDir) {
    std::vector<ScriptTap> script;
    std::string error;
    if (o.script && !ParseTapScript(*o.script, script, error)) return Fail(error);
    engine::Logger log;
    if (o.verbose) log.EnableConsole(true);
    BootResult boot = BootGame(o, assetsDir, log, true, o.shotWidth, o.shotHeight);
    if (!boot.world) return Fail(boot.error);
    engine::World& world = *boot.world;
    auto device = engine::RenderDevice::Offscreen(o.shotWidth, o.shotHeight, assetsDir.string());
    if (!device) return Fail("cannot create an offscreen surface");
    TapFeeder feeder(std::move(script), o.bot.empty() ? nullptr : nGame::nTools::PlayBot::Create(o.bot));
    const double wall = std::max(60.0, 10.0 * o.at);
    if (!Run(world, feeder, std::lround(o.at * 60.0), wall, nullptr)) WallTimeNote(wall, "ten times --at, at least 60");
    engine::RenderSystem renderer;
    renderer.uiHook = [](engine::World& w, engine::RenderDevice& d) { w.GetUI().Draw(w, d); };
    renderer.Render(world, *device);
    if (!device->SavePng(o.out, error)) {
        PrintError(error);
        return 1;
    }
    return 0;
}

}  // namespace pinfall
