#pragma once
// Draws one frame of a world: the world's renderers through the main camera in sorting order, then the
// UI (through uiHook), then the platform toast on top. Drivers call Render after each frame; it is not
// a world module, so headless runs without a screen never build one.
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class Renderer;
class World;

class RenderSystem {
public:
    // Runs after the world is drawn; the UI module draws its canvases here.
    std::function<void(World&, RenderDevice&)> uiHook;
    // Fills the whole surface with this colour instead of the camera's background, and leaves out the
    // platform toast: the board alone, for level screenshots.
    std::optional<Color> backgroundOverride;

    void Render(World& world, RenderDevice& device);

    // Sort key of a renderer: the orders of its sorting groups from the outermost down, then its own.
    static std::vector<int> SortKey(const Renderer& renderer);
    // Every visible renderer in drawing order (ties keep hierarchy order).
    static std::vector<Renderer*> CollectSorted(World& world);

private:
    static void DrawToast(World& world, RenderDevice& device);
};

}  // namespace engine
