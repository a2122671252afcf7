/*
 * Runs the game without a window, either to play a level and report how it went or to render a
 * picture of it at a given moment. BootGame builds the world, and TapFeeder puts script and bot
 * taps in before each frame and sorts them into taken or swallowed after it. PlayHeadless leaves
 * the frame loop to RunBoard and condenses its statistics into a PlayOutcome, while RunScreenshot
 * steps the world itself and then draws it once. Both carry a real-time deadline beside their
 * game-time limit, so a slow run still ends.
 */
#include "app/Headless.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/GameBoot.h"
#include "app/RunLog.h"
#include "engine/input/Input.h"
#include "engine/io/FileBytes.h"
#include "engine/log/MessageText.h"
#include "engine/render/ColorVision.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/GameSetup.h"
#include "game/tools/BoardRun.h"
#include "game/tools/LayoutReport.h"
#include "game/tools/PlayBot.h"
#include "game/tools/Players.h"
#include "game/tools/PopupPreview.h"

namespace pinfall {

namespace fs = std::filesystem;

namespace {

// Feeds taps from a script or a bot into the world before each frame, and after it counts each as
// taken by the board or swallowed before the board saw it (a platform overlay, a UI element).
class TapFeeder {
public:
    TapFeeder(std::vector<ScriptTap> script, std::unique_ptr<nGame::nTools::PlayBot> bot)
        : _script(std::move(script)), _bot(std::move(bot)) {}

    // Returns true when a scripted tap was fed this frame.
    bool BeforeFrame(engine::World& world) {
        // The count covers one frame, so BeforeFrame and AfterFrame have to be called in turn,
        // once each per frame.
        _queued = 0;
        // The game time at the end of the coming frame. With 1/60 s steps and the clock at 0.5, a
        // tap scripted for 0.51 is due before 0.5167 and goes in now.
        const double next = world.GetTime().GetTime() + world.FixedFrameSeconds();
        bool scripted = false;
        // The walk stops at the first tap that is not due, so the script has to be in time order.
        // The small margin keeps rounding from pushing a tap that falls exactly on a frame's end
        // into the next frame.
        while (_next < _script.size() && _script[_next].seconds <= next + 1e-9) {
            // A tap that TapWorldPoint turns down is used up all the same, but counts neither as
            // taken nor as ignored.
            if (nGame::nTools::TapWorldPoint(world, {_script[_next].x, _script[_next].y})) ++_queued;
            ++_next;
            scripted = true;
        }
        if (const auto p = _bot.BeforeFrame(world)) {
            ++_queued;
            // Stored with the end time of this frame, the same value the script check above
            // compares with, so a replay feeds the tap before the same frame.
            _botTaps.push_back({next, p->x, p->y});
        }
        return scripted;
    }
    void AfterFrame(engine::World& world) {
        // The input has one answer for the frame, so taps fed together share it: two taps in a
        // frame with a consumed press both count as ignored.
        if (world.GetInput().PointerDownConsumed())
            _ignored += _queued;
        else
            _taps += _queued;
    }
    int Taps() const { return _taps; }
    int Ignored() const { return _ignored; }
    int BoostersUsed() const { return _bot.BoostersUsed(); }
    // True while the script still holds taps to come.
    bool ScriptLeft() const { return _next < _script.size(); }
    const std::vector<ScriptTap>& BotTaps() const { return _botTaps; }

private:
    std::vector<ScriptTap> _script;
    size_t _next = 0;
    nGame::nTools::BotPacer _bot;
    std::vector<ScriptTap> _botTaps;
    int _queued = 0, _taps = 0, _ignored = 0;
};

// The bot of `o`, with its noise; null without one.
std::unique_ptr<nGame::nTools::PlayBot> MakeBot(const Options& o) {
    // A factory takes precedence over the bot's name, and the noise, seed and booster options are
    // then not applied here.
    if (o.botFactory) return o.botFactory();
    if (o.bot.empty()) return nullptr;
    // Without a seed of its own, a player's errors follow the game's seed: another --seed, another play.
    const uint64_t playerSeed = o.botSeed ? o.botSeed : o.seed;
    return nGame::nTools::PlayBot::WithNoise(nGame::nTools::CreateNamed(o.bot, playerSeed, o.boosters),
                                             o.botNoise, o.botSeed);
}

int Fail(const std::string& message) {
    PrintError(message);
    return 2;
}

using WallClock = std::chrono::steady_clock;

// Counts on the steady clock, so a change of the system time does not move the deadline. The cast
// is needed because the clock counts in whole ticks and the seconds come as a fraction.
WallClock::time_point Deadline(double wallSeconds) {
    return WallClock::now() +
           std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(wallSeconds));
}

void WallTimeNote(double seconds, const char* bound) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "stopped after %g seconds of real time (%s)", seconds, bound);
    PrintError(buf);
}

}  // namespace

PlayOutcome PlayHeadless(const Options& o, const fs::path& assetsDir, engine::Logger& log,
                         std::vector<ScriptTap> script) {
    PlayOutcome out;
    BootResult boot = BootGame(o, assetsDir, log, true, 1080, 1920);
    // `result` stays empty here; callers tell a level that did not start by the filled `error`.
    if (!boot.world) {
        out.error = boot.error;
        return out;
    }
    engine::World& world = *boot.world;
    TapFeeder feeder(std::move(script), MakeBot(o));
    // Game time becomes a frame count at 60 a second: 90 seconds are 5400 frames.
    const long maxFrames = std::lround(o.maxSeconds * 60.0);
    // The clock starts after booting, so loading the level does not use up the real-time
    // allowance.
    const auto deadline = Deadline(MaxWallSeconds(o));
    // A script may go on past the end of the round: its later taps press the popups' buttons, and the
    // run then ends a second after the last of them, once there is a result again.
    double lastPopupTap = -1;
    const nGame::nTools::BoardRunStats stats = nGame::nTools::RunBoard(
        world, maxFrames,
        [&](engine::World& w) {
            // Read before feeding, so that a tap counts as a popup tap only if the round was
            // already over when it went in.
            const bool overRound = nGame::GetPlayResult(w) != nGame::PlayResult::None;
            // BeforeFrame has to stand first in the condition: behind `overRound`, the && would
            // skip it and no taps would be fed while the round is on.
            if (feeder.BeforeFrame(w) && overRound) lastPopupTap = w.GetTime().GetTime();
        },
        [&] { return out.wallStopped = WallClock::now() > deadline; },
        [&](engine::World& w, nGame::PlayResult result) {
            // The taps are counted before the decision to stop, so those of the last frame are in
            // the totals.
            feeder.AfterFrame(w);
            // A negative time means no popup was tapped and there is nothing to wait for. After a
            // popup tap at 30.0 the run cannot end before 31.0, and the margin absorbs rounding in
            // that difference.
            const bool settled = lastPopupTap < 0 || w.GetTime().GetTime() - lastPopupTap >= 1.0 - 1e-9;
            return result != nGame::PlayResult::None && !feeder.ScriptLeft() && settled;
        });
    // A run cut off by the real-time limit counts as undecided whatever the statistics say, and so
    // becomes "timeout" like one that ran out of frames.
    const nGame::PlayResult result = out.wallStopped ? nGame::PlayResult::None : stats.result;
    out.result = result == nGame::PlayResult::Win    ? "win"
                 : result == nGame::PlayResult::Lose ? "lose"
                                                     : "timeout";
    out.level = nGame::GetShownLevel(world);
    out.taps = feeder.Taps();
    out.tapsIgnored = feeder.Ignored();
    out.gameSeconds = stats.gameSeconds;
    out.frames = stats.frames;
    out.parked = stats.parked;
    out.peakHolding = stats.peakHolding;
    out.meanHolding = stats.meanHolding;
    out.boostersUsed = feeder.BoostersUsed();
    out.botTaps = feeder.BotTaps();
    const nGame::Progress progress = nGame::GetProgress(world);
    out.completed = progress.completed;
    out.coins = progress.coins;
    out.hearts = progress.hearts;
    return out;
}

std::string OutcomeJson(const PlayOutcome& outcome) {
    // The ordered type keeps the keys as inserted, and dump without an indent keeps the object on
    // one line.
    nlohmann::ordered_json line;
    line["result"] = outcome.result;
    line["level"] = outcome.level;
    line["taps"] = outcome.taps;
    line["taps_ignored"] = outcome.tapsIgnored;
    line["game_seconds"] = outcome.gameSeconds;
    line["frames"] = outcome.frames;
    line["completed"] = outcome.completed;
    line["coins"] = outcome.coins;
    line["hearts"] = outcome.hearts;
    line["parked"] = outcome.parked;
    line["peak_holding"] = outcome.peakHolding;
    line["boosters_used"] = outcome.boostersUsed;
    return line.dump();
}

int RunHeadlessPlay(const Options& o, const fs::path& assetsDir) {
    std::vector<ScriptTap> script;
    std::string error;
    // The script is parsed before the log is opened or a world is built, so a bad one ends the
    // command early.
    if (o.script && !ParseTapScript(*o.script, script, error)) return Fail(error);
    engine::Logger log;
    // The JSON line is the output; the debug log goes to its file, and to the terminal with --verbose.
    if (!RunLog::Open(log, o, true)) return 2;
    const PlayOutcome outcome = PlayHeadless(o, assetsDir, log, std::move(script));
    if (!outcome.error.empty()) return Fail(outcome.error);
    if (outcome.wallStopped) WallTimeNote(MaxWallSeconds(o), "--max-wall-seconds");
    std::cout << OutcomeJson(outcome) << std::endl;
    // A lost or timed-out level is a valid outcome and also returns 0; the caller has to read
    // `result`.
    return 0;
}

int RunScreenshot(const Options& o, const fs::path& assetsDir) {
    std::vector<ScriptTap> script;
    std::string error;
    if (o.script && !ParseTapScript(*o.script, script, error)) return Fail(error);
    engine::Logger log;
    if (!RunLog::Open(log, o, true)) return 2;
    BootResult boot = BootGame(o, assetsDir, log, true, o.shotWidth, o.shotHeight);
    if (!boot.world) return Fail(boot.error);
    engine::World& world = *boot.world;
    // The surface matches the size the world was booted with, and it is made before the frames are
    // played so that a failure shows at once.
    auto device = engine::RenderDevice::Offscreen(o.shotWidth, o.shotHeight, assetsDir.string());
    if (!device) return Fail("cannot create an offscreen surface");
    TapFeeder feeder(std::move(script), MakeBot(o));
    const long frames = std::lround(o.at * 60.0);
    // Up to --at 6 the limit stays at 60 seconds of real time; --at 20 gets 200.
    const double wall = std::max(60.0, 10.0 * o.at);
    const auto deadline = Deadline(wall);
    // The popup opens once the level has started, early enough for its show animation to end.
    const long popupFrame = std::min(frames, 15L);
    // Without a popup to show, the flag starts as true and both places that open one are passed
    // over.
    bool popupOpen = o.popup.empty();
    while (world.GetTime().GetFrameCount() < frames) {
        // At --at 2.5 the popup opens at frame 15 of 150, leaving 135 frames for its animation.
        // With 15 frames or fewer, popupFrame equals `frames`, the loop ends before reaching it,
        // and the check after the loop opens the popup.
        if (!popupOpen && world.GetTime().GetFrameCount() >= popupFrame) {
            if (!nGame::nTools::PopupPreview::Open(world, o.popup))
                return Fail("the popup " + engine::MessageText::Quote(o.popup) + " is not in this scene" +
                            (o.popup == "developer" ? " (add --dev)" : ""));
            popupOpen = true;
        }
        feeder.BeforeFrame(world);
        // One frame at a time, so that the feeder, the popup and the deadline each get their turn
        // between frames.
        world.StepFrames(1);
        feeder.AfterFrame(world);
        if (WallClock::now() > deadline) {
            WallTimeNote(wall, "ten times --at, at least 60");
            // Running late does not fail the command: the picture is taken of the frame reached so
            // far.
            break;
        }
    }
    if (!popupOpen && !nGame::nTools::PopupPreview::Open(world, o.popup))
        return Fail("the popup " + engine::MessageText::Quote(o.popup) + " cannot be opened");
    engine::RenderSystem renderer;
    // The renderer gets the UI drawing through this hook, so it has to be set before Render.
    renderer.uiHook = [](engine::World& w, engine::RenderDevice& d) { w.GetUI().Draw(w, d); };
    renderer.Render(world, *device);
    if (!device->SavePng(o.out, error)) {
        PrintError(error);
        return 1;
    }
    if (o.layoutReport) {
        // No frame is stepped after rendering, so the report measures the same moment the picture
        // shows. If writing it fails, the picture stays.
        const std::string report = nGame::nTools::LayoutReport::Measure(world).dump(1) + "\n";
        std::string why;
        if (!engine::FileBytes::WriteWhole(*o.layoutReport, report, why)) {
            PrintError("cannot write " + engine::MessageText::Quote(*o.layoutReport) + ": " + why);
            return 1;
        }
    }
    if (const auto vision = engine::ParseColorVision(o.simulate)) {
        // The filter reads the saved picture and writes the result over it, so it has to come
        // after SavePng.
        if (!engine::SimulateColorVisionPng(o.out, o.out, *vision, error)) {
            // With an error code the removal does not throw, and the filter's own error is the one
            // reported.
            std::error_code ignored;
            fs::remove(o.out, ignored);  // a plain picture under the filtered one's name would mislead
            PrintError(error);
            return 1;
        }
    }
    return 0;
}

}  // namespace pinfall
