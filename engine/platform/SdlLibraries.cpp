/*
 * Opens the SDL libraries on demand and resolves their functions by name. SdlFunction asks
 * LoadSdlLibrary first, which runs dlopen at most once per library and records the outcome in that
 * library's slot, shared by both. With PINFALL_LAZY_SDL off, the same two functions only report
 * success and null.
 */
#include "engine/platform/SdlLibraries.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#if PINFALL_LAZY_SDL
#include <dlfcn.h>
#endif

namespace engine {

namespace {

#if PINFALL_LAZY_SDL
// The outcome of one library's single load: after `once` has run, either `handle` is set or
// `error` says why not.
struct Loaded {
    std::once_flag once;
    void* handle = nullptr;
    std::string error;
};

// Indexed by the enum value, Core at 0 to Mixer at 3; a new SdlLibrary value needs a larger array.
Loaded& Slot(SdlLibrary library) {
    static Loaded slots[4];
    return slots[static_cast<int>(library)];
}
#endif

}  // namespace

const char* SdlLibraryFile(SdlLibrary library) {
    switch (library) {
        case SdlLibrary::Image:
            return "libSDL2_image-2.0.so.0";
        case SdlLibrary::Ttf:
            return "libSDL2_ttf-2.0.so.0";
        case SdlLibrary::Mixer:
            return "libSDL2_mixer-2.0.so.0";
        case SdlLibrary::Core:
            break;
    }
    return "libSDL2-2.0.so.0";
}

#if PINFALL_LAZY_SDL

// Threads that ask at the same time wait in call_once until the first has finished, so the slot is
// complete when it is read below.
bool LoadSdlLibrary(SdlLibrary library, std::string& error) {
    Loaded& slot = Slot(library);
    std::call_once(slot.once, [&] {
        // The satellites find SDL through their own dependencies; RTLD_LOCAL keeps their symbols from
        // answering for anything else.
        slot.handle = dlopen(SdlLibraryFile(library), RTLD_NOW | RTLD_LOCAL);
        if (!slot.handle) {
            const char* why = dlerror();
            slot.error =
                std::string("cannot load ") + SdlLibraryFile(library) + ": " + (why ? why : "unknown error");
        }
    });
    // The stored text is copied out on each failing call, not just on the one that tried to load.
    if (!slot.handle) error = slot.error;
    return slot.handle != nullptr;
}

void* SdlFunction(SdlLibrary library, const char* name) {
    std::string error;
    if (LoadSdlLibrary(library, error)) {
        // The handle is known to be set here, since LoadSdlLibrary returned true. A null from
        // dlsym falls through to the message and the exit.
        if (void* f = dlsym(Slot(library).handle, name)) return f;
        error = std::string(SdlLibraryFile(library)) + " has no function " + name + " (too old a version?)";
    }
    std::fprintf(
        stderr,
        "pinfall: %s; reinstall the game's libraries (the window, images, text and sound need them)\n",
        error.c_str());
    std::exit(3);
}

#else  // linked in whole (the browser build)

bool LoadSdlLibrary(SdlLibrary, std::string&) {
    return true;
}

void* SdlFunction(SdlLibrary, const char*) {
    return nullptr;
}

#endif

}  // namespace engine
