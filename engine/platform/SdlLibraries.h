#pragma once
// SDL and its image, font and sound libraries are loaded when first used, not when the game starts:
// a headless play never touches them, and loading them with all they pull in (the window systems, the
// sound servers, the music synthesisers) would be most of its start. Every SDL function the game
// calls is defined in SdlEntryPoints.cpp and looks its library up on its first call; one called
// without an entry there still links, from the library itself, and only the start gets slower again
// (a test checks that the game's binary names none of these libraries).
#include <string>

namespace engine {

enum class SdlLibrary { Core, Image, Ttf, Mixer };

// The file name the library is loaded by, e.g. "libSDL2_ttf-2.0.so.0".
const char* SdlLibraryFile(SdlLibrary library);

// Loads the library (once); false, with the reason, when it cannot be. A caller that can go on without
// it (the sound) asks first, so that the failure is a message and not the end of the game.
bool LoadSdlLibrary(SdlLibrary library, std::string& error);

// The address of a function of the library; a missing library or function ends the game with a
// message naming it (the installation is broken: the package depends on these libraries).
void* SdlFunction(SdlLibrary library, const char* name);

}  // namespace engine
