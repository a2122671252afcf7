#include "engine/render/WindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace engine {

bool WindowSystemSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // SDL loads libX11 itself; the one call needed comes from the same library, so the game links
    // nothing more.
    using GetAttributes = int (*)(Display*, Window, XWindowAttributes*);
    static void* library = SDL_LoadObject("libX11.so.6");
    static auto get = library
                          ? reinterpret_cast<GetAttributes>(SDL_LoadFunction(library, "XGetWindowAttributes"))
                          : nullptr;
    XWindowAttributes a{};
    if (!get || !get(info.info.x11.display, info.info.x11.window, &a)) return false;
    width = a.width;
    height = a.height;
    return width > 0 && height > 0;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

}  // namespace engine
