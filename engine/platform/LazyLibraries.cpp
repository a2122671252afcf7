/*
 * Finds the file name of each library, opens it with dlopen on first request and looks functions
 * up in the kept handle. LazyFunction goes through LoadLazyLibrary, which fills the library's slot
 * once; the handle or the error text then stays for the life of the process. With
 * PINFALL_LAZY_LIBRARIES off, loading reports success and LazyFunction gives null.
 */
#include "engine/platform/LazyLibraries.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#if PINFALL_LAZY_LIBRARIES
#include <dlfcn.h>
#endif

namespace engine {

namespace {

#if PINFALL_LAZY_LIBRARIES
struct Loaded {
    std::once_flag once;
    void* handle = nullptr;
    std::string error;
};

// The enum value is the index, so the array needs an element for each LazyLibrary value: Sqlite,
// the fifth, takes slots[4].
Loaded& Slot(LazyLibrary library) {
    static Loaded slots[5];
    return slots[static_cast<int>(library)];
}
#endif

}  // namespace

const char* LazyLibraryFile(LazyLibrary library) {
    switch (library) {
        case LazyLibrary::SdlImage:
            return "libSDL2_image-2.0.so.0";
        case LazyLibrary::SdlTtf:
            return "libSDL2_ttf-2.0.so.0";
        case LazyLibrary::SdlMixer:
            return "libSDL2_mixer-2.0.so.0";
        case LazyLibrary::Sqlite:
            return "libsqlite3.so.0";
        case LazyLibrary::Sdl:
            break;
    }
    return "libSDL2-2.0.so.0";
}

#if PINFALL_LAZY_LIBRARIES

// A failed attempt also uses up the once_flag, so later calls report the stored reason without
// trying again. `error` is left alone on success.
bool LoadLazyLibrary(LazyLibrary library, std::string& error) {
    Loaded& slot = Slot(library);
    std::call_once(slot.once, [&] {
        // The satellites find SDL through their own dependencies; RTLD_LOCAL keeps their symbols from
        // answering for anything else.
        slot.handle = dlopen(LazyLibraryFile(library), RTLD_NOW | RTLD_LOCAL);
        if (!slot.handle) {
            // dlerror clears its message when read, so it is called once and kept; it may be null,
            // which std::string cannot append.
            const char* why = dlerror();
            slot.error =
                std::string("cannot load ") + LazyLibraryFile(library) + ": " + (why ? why : "unknown error");
        }
    });
    if (!slot.handle) error = slot.error;
    return slot.handle != nullptr;
}

// Does not return null in this branch: either the symbol is found or the process exits with status
// 3.
void* LazyFunction(LazyLibrary library, const char* name) {
    std::string error;
    if (LoadLazyLibrary(library, error)) {
        if (void* f = dlsym(Slot(library).handle, name)) return f;
        error = std::string(LazyLibraryFile(library)) + " has no function " + name + " (too old a version?)";
    }
    std::fprintf(stderr,
                 "pinfall: %s; reinstall the game's libraries (the window, images, text, sound and saved "
                 "progress need them)\n",
                 error.c_str());
    std::exit(3);
}

#else  // linked in whole (the browser build)

bool LoadLazyLibrary(LazyLibrary, std::string&) {
    return true;
}

void* LazyFunction(LazyLibrary, const char*) {
    return nullptr;
}

#endif

}  // namespace engine
