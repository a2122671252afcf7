#pragma once
// A picture of what the world's main camera sees, without the UI, on a transparent background.
#include <string>

namespace engine {

class World;
class RenderDevice;

// Draws the world twice, over black and over white: the two frames give every pixel its coverage and
// its own colour, so soft edges and see-through sprites keep their true colour over any backdrop.
// Writes the result to `path` as PNG; false with the reason. The device must be readable (offscreen).
bool SaveTransparentShot(World& world, RenderDevice& device, const std::string& path, std::string& error);

}  // namespace engine
