#include "app/web/WebApp.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "app/Options.h"
#include "engine/audio/Audio.h"
#include "engine/audio/MixerOutput.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Haptics.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/GameSetup.h"
#include "game/controller/PersistentData.h"
#include "game/loading/LoadUiAsync.h"
#include "game/tools/LayoutReport.h"
#include "game/tools/PlayBot.h"

namespace pinfall {

namespace {

constexpr const char* kAssetsDir = "/assets";  // the preloaded data file
constexpr const char* kDataDir = "/data";      // kept in IndexedDB by the page
constexpr const char* kCanvas = "#canvas";

// The browser's preferred languages, best first ("de-DE", "en-US", ...).
std::vector<std::string> BrowserLanguages() {
    char buffer[512] = {};
    EM_ASM(
        {
            var list = navigator.languages && navigator.languages.length ? Array.from(navigator.languages)
                                                                         : [navigator.language || ''];
            stringToUTF8(list.join(','), $0, $1);
        },
        buffer, static_cast<int>(sizeof buffer));
    std::vector<std::string> out(1);
    for (const char* c = buffer; *c; ++c) {
        if (*c == ',')
            out.emplace_back();
        else
            out.back() += *c;
    }
    return out;
}

// The page's navigator.vibrate, where the device has a vibrator.
EM_JS(void, PageVibrate, (int milliseconds), { Module.pinfallVibrate(milliseconds); });

// How long the last frames took: the work of one frame and the time between two frames.
class FrameTimes {
public:
    void Add(double workMs, double intervalMs) {
        _work[_next] = workMs;
        _interval[_next] = intervalMs;
        _next = (_next + 1) % kFrames;
        _count = std::min(_count + 1, kFrames);
    }
    void Clear() { _count = _next = 0; }
    nlohmann::ordered_json Report() const {
        std::vector<double> work(_work.begin(), _work.begin() + _count);
        std::vector<double> interval(_interval.begin(), _interval.begin() + _count);
        nlohmann::ordered_json r;
        r["frames"] = _count;
        if (_count == 0) return r;
        std::sort(work.begin(), work.end());
        double sumWork = 0, sumInterval = 0;
        for (double w : work) sumWork += w;
        for (double i : interval) sumInterval += i;
        r["work_ms_mean"] = sumWork / _count;
        r["work_ms_p95"] = work[std::min(_count - 1, _count * 95 / 100)];
        r["work_ms_max"] = work.back();
        r["fps"] = sumInterval > 0 ? 1000.0 * _count / sumInterval : 0.0;
        return r;
    }

private:
    static constexpr int kFrames = 600;
    std::vector<double> _work = std::vector<double>(kFrames);
    std::vector<double> _interval = std::vector<double>(kFrames);
    int _next = 0;
    int _count = 0;
};

class WebGame {
public:
    ~WebGame() {
        if (_boot.world) _boot.world->SendApplicationQuit();
        _boot.world.reset();
        _device.reset();
        if (_window) SDL_DestroyWindow(_window);
        SDL_Quit();
    }

    // False with the reason on standard error (the page shows it).
    bool Start(const Options& o, int width, int height) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, kCanvas);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return Fail("cannot use the canvas", SDL_GetError());
        // The page sizes the canvas; the game draws into all of it and letterboxes itself.
        _window = SDL_CreateWindow("Pinfall", 0, 0, width, height, 0);
        if (!_window) return Fail("cannot use the canvas", SDL_GetError());
        _device = engine::RenderDevice::ForWindow(_window, kAssetsDir);
        if (!_device) return Fail("cannot draw into the canvas", SDL_GetError());
        _log.EnableConsole(o.verbose);
        Options withLocale = o;
        withLocale.locales = BrowserLanguages();
        withLocale.shippedLevels = PINFALL_SHIPPED_LEVELS;  // their files come in the game package
        _boot = BootGame(withLocale, kAssetsDir, _log, false, _device->Width(), _device->Height());
        if (!_boot.world) return Fail(_boot.error, "");
        _renderer.uiHook = [](engine::World& w, engine::RenderDevice& d) { w.GetUI().Draw(w, d); };
        _boot.world->GetAudio().onEffectPlayed.Subscribe([this](const std::string&) { ++_effects; });
        // SDL has no vibrator in a browser: the page hands each vibration to navigator.vibrate.
        _boot.world->GetServices().GetHaptics().onVibrate.Subscribe([this](float, int milliseconds) {
            ++_vibrations;
            PageVibrate(milliseconds);
        });
        // The board's art and sounds come in the game package, fetched while the loading screen runs:
        // the game scene loads once it has landed.
        _boot.world->GetScenes().SetContentReady([this] { return _gameArrived; });
        _last = emscripten_get_now();
        Sync();  // what the boot wrote (a first run's store, a chosen level)
        return true;
    }

    void Frame() {
        // Hidden, the game holds: most browsers stop the frames then, and the ones that do not must not
        // move it on.
        if (_hidden) return;
        engine::World& world = *_boot.world;
        const double now = emscripten_get_now();
        const double interval = now - _last;
        _last = now;
        // The page feeds the pointer itself; SDL's own queue only needs emptying.
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        world.GetScreen().Resize(_device->Width(), _device->Height());
        // A page hidden for a while (another tab) must not fast-forward the game.
        const double dt = std::min(0.1, interval / 1000.0);
        world.Step(dt, dt);
        _renderer.Render(world, *_device);
        _device->Present();
        _times.Add(emscripten_get_now() - now, interval);
        if (world.GetPrefs().WriteCount() != _syncedWrites) Sync();
    }

    // Canvas pixels, origin top-left, as the page measures them.
    void Pointer(int phase, float x, float y) {
        const engine::Vec2 p{x, static_cast<float>(_device->Height()) - y};
        engine::Input& input = _boot.world->GetInput();
        if (phase == 0)
            input.QueuePointerDown(p);
        else if (phase == 1)
            input.QueuePointerMove(p);
        else
            input.QueuePointerUp(p);
    }

    void Resize(int width, int height) {
        if (width > 0 && height > 0) SDL_SetWindowSize(_window, width, height);
    }

    // The page has mounted the game package (`game`) or the music: their sounds join the ones known.
    void AssetsArrived(bool game) {
        if (game) _gameArrived = true;
        _boot.world->GetAudio().SoundsArrived();
    }

    void SetHidden(bool hidden) {
        if (hidden == _hidden) return;
        _hidden = hidden;
        _boot.world->SendApplicationPause(hidden);
        _last = emscripten_get_now();
        if (hidden) Sync();
    }

    std::string State() {
        engine::World& world = *_boot.world;
        const auto result = nGame::GetPlayResult(world);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(SDL_GetRenderer(_window), &info);
        nlohmann::ordered_json s;
        s["frame"] = world.GetTime().GetFrameCount();
        s["scene"] = world.GetScenes().GetActiveSceneName();
        s["level"] = nGame::GetShownLevel(world);
        s["loading_screen"] = LoadingScreenShows(world);
        s["result"] = result == nGame::PlayResult::Win    ? "win"
                      : result == nGame::PlayResult::Lose ? "lose"
                                                          : "none";
        s["stored_level"] =
            std::to_string(nGame::nController::PersistentData::StoredPlayingLevel(world.GetPrefs()));
        s["saves"] = world.GetPrefs().IsPersistent();
        s["writes"] = world.GetPrefs().WriteCount();
        s["renderer"] = info.name ? info.name : "";
        s["sound"] = world.GetAudio().HasDevice();
        s["effects"] = _effects;
        const engine::MixerOutput* output = world.GetAudio().GetOutput();
        s["music_playing"] = output && output->IsMusicPlaying();
        s["vibrations"] = _vibrations;
        s["paused"] = _hidden;
        s["game_seconds"] = world.GetTime().GetTime();
        s["width"] = _device->Width();
        s["height"] = _device->Height();
        s["times"] = _times.Report();
        return s.dump();
    }

    void ClearTimes() { _times.Clear(); }

    // The drawn sizes as the last frame showed them (docs/phone-layout.md), in canvas pixels.
    std::string Layout() { return nGame::nTools::LayoutReport::Measure(*_boot.world).dump(); }

    // Where the greedy bot would tap now, in canvas pixels (origin top-left); empty to wait.
    std::string BotTap() {
        engine::World& world = *_boot.world;
        if (!_bot) _bot = nGame::nTools::PlayBot::Create("greedy");
        auto* camera = engine::Camera::GetMain(world);
        if (!camera || nGame::GetPlayResult(world) != nGame::PlayResult::None) return "";
        const auto p = _bot->ChooseTap(world);
        if (!p) return "";
        const engine::Vec3 s = camera->WorldToScreenPoint({p->x, p->y, 0});
        return PointJson({s.x, s.y});
    }

    // The centre of the active on-screen node of that name with a rect (a button), in canvas pixels
    // (origin top-left); the one drawn last when there are several; empty when none is showing.
    std::string ButtonPoint(const std::string& name) {
        engine::World& world = *_boot.world;
        const engine::RectTransform* found = nullptr;
        for (const auto& root : world.GetRoots())
            for (auto* rect : root->GetComponentsInChildren<engine::RectTransform>())
                if (rect->GetNode()->GetName() == name) found = rect;
        if (!found) return "";
        const auto corners = found->GetWorldCorners();
        const engine::Vec2 p = world.GetUI().CanvasToScreen((corners[0] + corners[2]) * 0.5f);
        return PointJson(p);
    }

private:
    static bool LoadingScreenShows(engine::World& world) {
        for (const auto& root : world.GetRoots())
            if (!root->GetComponentsInChildren<nGame::nLoading::LoadUiAsync>().empty()) return true;
        return false;
    }

    std::string PointJson(engine::Vec2 surface) const {
        nlohmann::ordered_json r;
        r["x"] = surface.x;
        r["y"] = static_cast<float>(_device->Height()) - surface.y;
        return r.dump();
    }

    bool Fail(const std::string& what, const std::string& why) {
        std::cerr << "pinfall: " << what << (why.empty() ? "" : ": " + why) << "\n";
        return false;
    }

    // Copies the data folder to IndexedDB (the page queues copies that overlap).
    void Sync() {
        _syncedWrites = _boot.world ? _boot.world->GetPrefs().WriteCount() : 0;
        EM_ASM({ Module.pinfallSync(); });
    }

    SDL_Window* _window = nullptr;
    std::unique_ptr<engine::RenderDevice> _device;
    engine::Logger _log;
    BootResult _boot;
    engine::RenderSystem _renderer;
    std::unique_ptr<nGame::nTools::PlayBot> _bot;
    FrameTimes _times;
    double _last = 0;
    uint64_t _syncedWrites = 0;
    bool _hidden = false;
    bool _gameArrived = false;  // the game package is mounted
    long _effects = 0;          // effects played so far, heard or not
    long _vibrations = 0;       // vibrations asked for, felt or not
};

// The page holds one game; the calls below are how the page reaches it.
std::unique_ptr<WebGame> gGame;
std::string gReply;  // the last text handed to the page, which copies it at once

const char* Reply(std::string text) {
    gReply = std::move(text);
    return gReply.c_str();
}

}  // namespace

namespace {

int Refuse(int code) {
    EM_ASM({ Module.pinfallFailed(); });
    return code;
}

// An exception out of a frame would stop the page without a word: it says what it was, then stops.
void GuardedFrame() {
    try {
        gGame->Frame();
    } catch (const std::exception& e) {
        std::cerr << "pinfall: stopped by an error: " << e.what() << "\n";
        emscripten_cancel_main_loop();
        Refuse(1);
    }
}

bool GuardedStart(WebGame& game, const Options& o, int width, int height) {
    try {
        return game.Start(o, width, height);
    } catch (const std::exception& e) {
        std::cerr << "pinfall: cannot start: " << e.what() << "\n";
        return false;
    }
}

}  // namespace

int RunWeb(int argc, char** argv) {
    Options o;
    const auto refuse = Refuse;
    if (auto code = ParseCommandLine(argc, argv, o)) return refuse(*code);
    if (o.command != Command::Window) {
        std::cerr << "pinfall: the page plays the game; play, screenshot and events are command-line only\n";
        return refuse(2);
    }
    o.dataDir = kDataDir;
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    auto game = std::make_unique<WebGame>();
    if (!GuardedStart(*game, o, std::max(width, 180), std::max(height, 320))) return refuse(1);
    gGame = std::move(game);
    emscripten_set_main_loop(GuardedFrame, 0, 0);
    EM_ASM({ Module.pinfallStarted(); });
    return 0;
}

}  // namespace pinfall

extern "C" {

EMSCRIPTEN_KEEPALIVE void pinfall_pointer(int phase, float x, float y) {
    if (pinfall::gGame) pinfall::gGame->Pointer(phase, x, y);
}

EMSCRIPTEN_KEEPALIVE void pinfall_resize(int width, int height) {
    if (pinfall::gGame) pinfall::gGame->Resize(width, height);
}

EMSCRIPTEN_KEEPALIVE void pinfall_assets_arrived(int game) {
    if (pinfall::gGame) pinfall::gGame->AssetsArrived(game != 0);
}

EMSCRIPTEN_KEEPALIVE void pinfall_hidden(int hidden) {
    if (pinfall::gGame) pinfall::gGame->SetHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE const char* pinfall_state() {
    return pinfall::Reply(pinfall::gGame ? pinfall::gGame->State() : "");
}

EMSCRIPTEN_KEEPALIVE const char* pinfall_layout() {
    return pinfall::Reply(pinfall::gGame ? pinfall::gGame->Layout() : "");
}

EMSCRIPTEN_KEEPALIVE void pinfall_clear_times() {
    if (pinfall::gGame) pinfall::gGame->ClearTimes();
}

EMSCRIPTEN_KEEPALIVE const char* pinfall_button_point(const char* name) {
    return pinfall::Reply(pinfall::gGame && name ? pinfall::gGame->ButtonPoint(name) : "");
}

EMSCRIPTEN_KEEPALIVE const char* pinfall_bot_tap() {
    return pinfall::Reply(pinfall::gGame ? pinfall::gGame->BotTap() : "");
}

}  // extern "C"
