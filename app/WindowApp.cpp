/*
 * Shows the game in an SDL window and runs it until it is closed. SDL events become queued input,
 * then each pass of the loop steps the world by the time that went by, draws what changed,
 * presents it and sleeps until the next frame is due. The window placement is loaded before the
 * window opens, updated around fullscreen switches and saved after the loop. The display check and
 * the library loading must come before the first SDL call, and world, device, window and SDL are
 * taken down in that order.
 */
#include "app/WindowApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/BuildInfo.h"
#include "app/GameBoot.h"
#include "app/Paths.h"
#include "app/RunLog.h"
#include "app/WindowPlacement.h"
#include "engine/i18n/Languages.h"
#include "engine/input/Input.h"
#include "engine/platform/LazyLibraries.h"
#include "engine/render/DirtyRegionDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowSize.h"
#include "engine/services/Services.h"
#include "engine/ui/UISystem.h"
#include "game/tools/DeveloperTools.h"

namespace pinfall {

namespace {

// Letters and digits are mapped by their distance from the first one, so SDLK_c becomes KeyCode::A
// + 2. This needs KeyCode to keep its letters, and its digits, consecutive and in order. A key not
// handled here gives KeyCode::None.
engine::KeyCode MapKey(SDL_Keycode k) {
    using engine::KeyCode;
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        // The keypad's Enter counts as Return, so the game has one key to look for.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F2:
            return KeyCode::F2;
        case SDLK_F3:
            return KeyCode::F3;
        case SDLK_F12:
            return KeyCode::F12;
        default:
            return KeyCode::None;
    }
}

// Window points to drawable pixels (high-DPI screens have more pixels than points), y up.
engine::Vec2 ToSurface(SDL_Window* w, float x, float y) {
    // The ones stand if a query fails. The output size comes from the renderer attached to the
    // window, so the loop calls this only once the device exists.
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GetRendererOutputSize(SDL_GetRenderer(w), &dw, &dh);
    // In a window of 400 by 800 points with 800 by 1600 pixels both factors are 2, and the point
    // (100, 200) becomes (200, 1200): 1600 less 400, since y is flipped.
    const float sx = static_cast<float>(dw) / std::max(1, ww), sy = static_cast<float>(dh) / std::max(1, wh);
    return {x * sx, static_cast<float>(dh) - y * sy};
}

// Tells what SDL believes, which may differ from what is on the screen. The constant holds two
// bits, and either one set is enough.
bool IsFullscreen(SDL_Window* w) {
    return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Fullscreen as the window really is. Where the window system leaves the window as it was while SDL
// believes it fills the screen (an X server without a window manager), the game would lay itself out for
// a screen it does not have: then the window itself is made to cover the screen, borderless.
class Fullscreen {
public:
    explicit Fullscreen(SDL_Window* w) : _window(w) {}
    // While the window covers the screen by itself SDL's fullscreen flag is off, so both states
    // have to be asked.
    bool IsOn() const { return _covering || IsFullscreen(_window); }
    bool IsCovering() const { return _covering; }
    // Only makes the request and starts the countdown; Check finds out later whether it was
    // carried out.
    void Enter() {
        SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        _checkIn = 3;  // the window system answers within a few frames
    }
    // Takes the windowed size to return to. A check still pending from Enter does no harm, because
    // Check stops when SDL's flag is off.
    void Leave(int width, int height) {
        // Here SDL's fullscreen was already switched off by Check, so the border, size and
        // position it changed are put back by hand. The window sat in the corner of the screen,
        // hence the centring.
        if (_covering) {
            _covering = false;
            SDL_SetWindowBordered(_window, SDL_TRUE);
            SDL_SetWindowSize(_window, width, height);
            SDL_SetWindowPosition(_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            return;
        }
        SDL_SetWindowFullscreen(_window, 0);
        // Back to the size it had, also where no window manager restores it.
        SDL_SetWindowSize(_window, width, height);
    }
    // Once a frame: checks a fullscreen request against the window's real size.
    void Check() {
        // The order of the tests matters: the counter is lowered only while positive. From 3 it
        // goes to 2 and 1, both returning, and the third call reaches 0 and goes on. Later calls
        // stop at the first test until Enter sets it again.
        if (_checkIn <= 0 || --_checkIn > 0 || !IsFullscreen(_window)) return;
        int realW = 0, realH = 0, sdlW = 0, sdlH = 0;
        // Without the real size there is nothing to compare, so SDL's word is taken.
        if (!engine::WindowSystemSize(_window, realW, realH)) return;
        SDL_GetWindowSize(_window, &sdlW, &sdlH);
        // Equal sizes mean the request was carried out and nothing needs replacing.
        if (realW == sdlW && realH == sdlH) return;
        // Starts from SDL's idea of the screen size, which stays in use if the display's bounds
        // cannot be read. A negative display index, SDL's sign of failure, is raised to the first
        // display.
        SDL_Rect screen{0, 0, sdlW, sdlH};
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(_window)), &screen);
        // Must come first: while SDL holds a window as fullscreen, a new size is only kept for its
        // return to windowed mode.
        SDL_SetWindowFullscreen(_window, 0);
        SDL_SetWindowBordered(_window, SDL_FALSE);
        SDL_SetWindowPosition(_window, screen.x, screen.y);
        SDL_SetWindowSize(_window, screen.w, screen.h);
        _covering = true;
    }

private:
    SDL_Window* _window;
    // Calls of Check left until the window is measured; 0 means no request is waiting.
    int _checkIn = 0;
    // Set when Check makes the window cover the screen, cleared by Leave.
    bool _covering = false;
};

// The windowed size is what the next run opens with, never the fullscreen one.
void RememberWindowedSize(SDL_Window* w, const Fullscreen& fullscreen, WindowPlacement& p) {
    // In fullscreen the placement keeps the size stored earlier, so call this before entering it.
    if (fullscreen.IsOn()) return;
    SDL_GetWindowSize(w, &p.width, &p.height);
}

// --width/--height win; else the size the window had when the game last closed, if it fits this
// screen; else 9:16 to fit the screen.
WindowPlacement ChoosePlacement(const Options& o, const std::filesystem::path& dataDir) {
    // A size from the command line skips the saved placement altogether, its fullscreen flag
    // included.
    if (o.sizeGiven) return {o.width, o.height, false};
    SDL_Rect usable{0, 0, 1024, 768};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1024, 768};
    const WindowPlacement fallback = DefaultPlacement(usable.h);
    WindowPlacement p = fallback;
    std::string error;
    // A failed load without an error text is passed over in silence; only a stated reason is
    // printed.
    if (!LoadPlacement(dataDir, p, error) && !error.empty())
        std::cerr << "pinfall: " << error << "; opening at the default size\n";
    // Keeps 32 units of the usable height free: at 768 a saved height of 740 is over the limit of
    // 736. Width and height are then both replaced, so the shape stays that of the default, while
    // the saved fullscreen flag is kept.
    if (p.width > usable.w || p.height > usable.h - 32) {
        p.width = fallback.width;
        p.height = fallback.height;
    }
    return p;
}

// Used twice: on the driver asked for in the environment, and on the one SDL really chose.
bool IsHeadlessDriver(const std::string& name) {
    return name == "dummy" || name == "offscreen";
}

// Why no window can be shown here, or "". Asked before SDL starts, so that without a display SDL's
// drivers print nothing of their own and the game never runs on unseen.
std::string MissingDisplay() {
    // A driver named in the environment decides alone; the display variables are then not looked
    // at.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) {
        if (IsHeadlessDriver(driver)) return std::string("SDL_VIDEODRIVER=") + driver + " shows nothing";
        return "";
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // One of the two is enough, and a variable that is set but empty counts as not set.
    if ((!x11 || !*x11) && (!wayland || !*wayland))
        return "no display ($DISPLAY and $WAYLAND_DISPLAY are not set)";
    return "";
}

int NoWindow(const std::string& why) {
    std::cerr << "pinfall: cannot open the game window: " << why
              << "; to play without a window, run 'pinfall play --headless' (see 'pinfall --help')\n";
    return 1;
}

}  // namespace

// Returns 0 after a normal run, 1 when there is no window or it cannot be drawn into, and 2 when
// the log cannot be opened or the game does not start.
int RunWindow(const Options& o, const std::filesystem::path& assetsDir) {
    if (const std::string why = MissingDisplay(); !why.empty()) return NoWindow(why);
    engine::Logger log;
    if (!RunLog::Open(log, o, false)) return 2;
    // Has to precede the hints below, the first calls into SDL on this path.
    for (const auto library :
         {engine::LazyLibrary::Sdl, engine::LazyLibrary::SdlImage, engine::LazyLibrary::SdlTtf}) {
        std::string why;
        if (!engine::LoadLazyLibrary(library, why)) return NoWindow(why);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Fingers are handled by their own events below; if SDL also turned them into mouse events,
    // one touch would be queued twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return NoWindow(SDL_GetError());
    // SDL may have settled on a driver that shows nothing although a display was announced, so the
    // driver in use is checked as well.
    if (const char* driver = SDL_GetCurrentVideoDriver(); !driver || IsHeadlessDriver(driver)) {
        SDL_Quit();
        return NoWindow(std::string("only SDL's \"") + (driver ? driver : "?") +
                        "\" video driver is available");
    }
    const std::filesystem::path dataDir = ResolveDataDir(o.dataDir).path;
    WindowPlacement placement = ChoosePlacement(o, dataDir);
    // A developer build names itself in the title bar, so a screenshot or a bug report shows which it was.
    const std::string title = BuildInfo::IsDeveloperBuild() ? BuildInfo::Line() : "Pinfall";
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, placement.width,
                         placement.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        // Copied before SDL_Quit, since the pointer refers to SDL's own buffer.
        const std::string why = SDL_GetError();
        SDL_Quit();
        return NoWindow(why);
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    Fullscreen fullscreen(window);
    if (placement.fullscreen) fullscreen.Enter();
    auto device = engine::RenderDevice::ForWindow(window, assetsDir.string());
    if (!device) {
        std::cerr << "pinfall: cannot draw into the window: " << SDL_GetError() << "\n";
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    // The caller's options are read-only, so the language from the environment goes into a copy,
    // in time for the boot.
    Options withLocale = o;
    withLocale.locales = {engine::Languages::FromEnvironment()};
    // The world gets the device's size in pixels, the same unit that ToSurface gives to pointer
    // positions.
    BootResult boot = BootGame(withLocale, assetsDir, log, false, device->Width(), device->Height());
    if (!boot.world) {
        std::cerr << "pinfall: " << boot.error << "\n";
        return 2;
    }
    engine::World& world = *boot.world;
    if (DeveloperTools(o))
        nGame::nTools::DeveloperTools::Install(world, ResolveDataDir(o.dataDir).path / "Screenshots");
    engine::RenderSystem renderer;
    renderer.uiHook = [](engine::World& w, engine::RenderDevice& d) { w.GetUI().Draw(w, d); };
    // Only what changed is drawn again, where the window keeps its pixels (the software renderer).
    engine::DirtyRegionDevice frame(*device);
    engine::Input& input = world.GetInput();
    bool touchDown = false;
    // Has a meaning only while touchDown is true.
    SDL_FingerID finger = 0;
    bool paused = false;
    // Losing the focus and being minimised can both be reported for one action; the world is told
    // only when the state really changes.
    auto setPaused = [&](bool p) {
        if (p == paused) return;
        paused = p;
        world.SendApplicationPause(p);
    };

    // Start-up and memory benchmarks stop the game after this many presented frames.
    const char* exitAfter = std::getenv("PINFALL_EXIT_AFTER_FRAMES");
    // -1 stands for no limit. Text that is not a number is read as 0 and raised to 1, so the game
    // then stops after one frame.
    long framesLeft = exitAfter ? std::max(1L, std::atol(exitAfter)) : -1;

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    bool running = true;
    bool saveShot = false;
    SDL_StartTextInput();
    while (running) {
        SDL_Event e;
        // Empties the queue before the world is stepped, so the step works with the input that has
        // arrived so far.
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    setPaused(true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    setPaused(false);
                    break;
                case SDL_WINDOWEVENT:
                    // The window's pixels may be gone or stale: the next frame is drawn whole.
                    frame.Invalidate();
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                        e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                        setPaused(true);
                    else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                             e.window.event == SDL_WINDOWEVENT_RESTORED)
                        setPaused(false);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        input.QueuePointerDown(ToSurface(window, static_cast<float>(e.button.x),
                                                         static_cast<float>(e.button.y)));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        input.QueuePointerUp(ToSurface(window, static_cast<float>(e.button.x),
                                                       static_cast<float>(e.button.y)));
                    break;
                case SDL_MOUSEMOTION:
                    input.QueuePointerMove(
                        ToSurface(window, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION: {
                    // The first finger down is the primary pointer until it lifts.
                    if (e.type == SDL_FINGERDOWN && !touchDown) {
                        touchDown = true;
                        finger = e.tfinger.fingerId;
                    } else if (!touchDown || e.tfinger.fingerId != finger) {
                        // Other fingers are ignored while one is held, as are moves and lifts of a
                        // finger that was not taken as the pointer.
                        break;
                    }
                    int ww = 1, wh = 1;
                    SDL_GetWindowSize(window, &ww, &wh);
                    // SDL gives finger positions as fractions of the window, so they are first
                    // scaled to points: 0.5 in a window 400 wide is 200. ToSurface then turns
                    // points into pixels.
                    const engine::Vec2 p = ToSurface(window, e.tfinger.x * ww, e.tfinger.y * wh);
                    if (e.type == SDL_FINGERDOWN)
                        input.QueuePointerDown(p);
                    else if (e.type == SDL_FINGERUP) {
                        input.QueuePointerUp(p);
                        touchDown = false;
                    } else
                        input.QueuePointerMove(p);
                    break;
                }
                case SDL_KEYDOWN: {
                    const SDL_Keycode k = e.key.keysym.sym;
                    const bool altEnter =
                        (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
                    // Repeats are left out, or holding the key would switch back and forth.
                    if (!e.key.repeat && (k == SDLK_F11 || altEnter)) {
                        // Stored before the switch, while the window still has its own size; Leave
                        // later gets these numbers back.
                        RememberWindowedSize(window, fullscreen, placement);
                        placement.fullscreen = !fullscreen.IsOn();
                        if (placement.fullscreen)
                            fullscreen.Enter();
                        else
                            fullscreen.Leave(placement.width, placement.height);
                        break;  // a window matter: the game never sees these keys
                    }
                    // Key repeats are not passed on, so a held key reaches the game as a single
                    // press.
                    if (!e.key.repeat) input.QueueKeyDown(MapKey(k));
                    // Only noted here; the picture is taken further down, once this frame has been
                    // drawn.
                    if (k == SDLK_F12) saveShot = true;
                    break;
                }
                case SDL_KEYUP:
                    input.QueueKeyUp(MapKey(e.key.keysym.sym));
                    break;
                case SDL_TEXTINPUT:
                    input.QueueText(e.text.text);
                    break;
                default:
                    break;
            }
        }
        if (!running) break;
        // Comes before the resize, so that a window just made to cover the screen is laid out by
        // its new size as soon as the device reports it.
        fullscreen.Check();
        world.GetScreen().Resize(device->Width(), device->Height());
        const auto now = clock::now();
        // A long stall (a dragged window, a debugger) must not fast-forward the game.
        const double real = std::min(0.1, std::chrono::duration<double>(now - last).count());
        last = now;
        world.Step(real, real);
        // A quit asked for by the game ends the loop after this frame, which is still drawn and
        // presented.
        if (world.GetServices().IsQuitRequested()) running = false;
        renderer.Render(world, frame);
        if (saveShot) {
            // F12 keeps what the window shows, in the data folder.
            saveShot = false;
            const auto dir = dataDir / "screenshots";
            std::error_code ec;
            std::filesystem::create_directories(dir, ec);
            // The world's frame count sets apart the pictures of one run.
            const auto file = dir / ("pinfall-" + std::to_string(world.GetTime().GetFrameCount()) + ".png");
            std::string error;
            if (frame.SavePng(file.string(), error))
                log.Log("screenshot saved: " + file.string());
            else
                log.UserError("screenshot not saved: " + error);
        }
        frame.Present();
        // Counts down after presenting; the -1 for no limit fails the first test and stays as it
        // is.
        if (framesLeft > 0 && --framesLeft == 0) running = false;
        // At least 1, so the division below cannot be by zero.
        const int fps = std::max(1, world.GetTime().GetTargetFrameRate());
        // Counted from the start of the frame, so the time spent on work shortens the sleep: at 60
        // frames a second the next one is due 16666 microseconds after `now`. If that moment has
        // passed, the sleep returns at once.
        const auto frameEnd = now + std::chrono::microseconds(1000000 / fps);
        std::this_thread::sleep_until(frameEnd);
    }
    world.SendApplicationQuit();
    // Needs the window, so it runs before the teardown. After a game closed in fullscreen the
    // earlier windowed size is saved together with the flag.
    RememberWindowedSize(window, fullscreen, placement);
    placement.fullscreen = fullscreen.IsOn();
    std::string error;
    if (!SavePlacement(dataDir, placement, error)) log.Warning("window size not saved: " + error);
    // Taken down in the reverse order of creation, so that SDL and the window are still there
    // while the world and the device are released.
    boot.world.reset();
    device.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace pinfall
