#pragma once
// The base of everything the render system draws in the world: a component with a sorting order and a
// Draw that receives the frame's device and camera mapping. Renderers on inactive nodes or disabled are
// skipped by the render system.
#include "engine/core/Affine2.h"
#include "engine/core/Component.h"

namespace engine {

class Camera;
class RenderDevice;
class World;

struct RenderContext {
    World& world;
    RenderDevice& device;
    const Camera& camera;
    Affine2 worldToScreen;    // world xy to surface pixels
    float pixelsPerUnit = 1;  // surface pixels per world unit
};

class Renderer : public Component {
public:
    int sortingOrder = 0;

    virtual void Draw(RenderContext& ctx) = 0;

protected:
    // This node's local units to surface pixels.
    Affine2 LocalToScreen(const RenderContext& ctx) const;
};

}  // namespace engine
