#pragma once
// PNG bytes in memory, so that callers can write them whole (FileBytes::WriteWhole) or not at all.
#include <string>

struct SDL_Surface;

namespace engine {

class PngEncoder {
public:
    // Appends the PNG encoding of the surface to out. False (IMG_GetError says why) if it cannot.
    static bool Encode(SDL_Surface* surface, std::string& out);
};

}  // namespace engine
