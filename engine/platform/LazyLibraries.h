#pragma once
// SDL, its image, font and sound libraries, and SQLite are loaded when first used, not when the game
// starts: a headless play never touches them, and loading them with all they pull in (the window
// systems, the sound servers, the music synthesisers) would be most of its start. Every function of
// theirs the game calls is defined in SdlEntryPoints.cpp or SqliteEntryPoints.cpp and looks its library
// up on its first call; one called without an entry there still links, from the library itself, and
// only the start gets slower again (a test checks that a headless play loads none of them).
#include <string>

namespace engine {

enum class LazyLibrary { Sdl, SdlImage, SdlTtf, SdlMixer, Sqlite };

// The file name the library is loaded by, e.g. "libSDL2_ttf-2.0.so.0".
const char* LazyLibraryFile(LazyLibrary library);

// Loads the library (once); false, with the reason, when it cannot be. A caller that can go on without
// it (the sound) or stop cleanly (the window) asks first, so that the failure is a message.
bool LoadLazyLibrary(LazyLibrary library, std::string& error);

// The address of a function of the library; a missing library or function ends the game with a
// message naming it (the installation is broken: the package depends on these libraries).
void* LazyFunction(LazyLibrary library, const char* name);

}  // namespace engine

// Defines the C function `name` of `library` as a call through its address, looked up once.
#define PINFALL_LAZY_ENTRY(library, result, name, params, args)                                           \
    extern "C" result name params {                                                                       \
        static const auto f =                                                                             \
            reinterpret_cast<decltype(&name)>(engine::LazyFunction(engine::LazyLibrary::library, #name)); \
        return f args;                                                                                    \
    }
