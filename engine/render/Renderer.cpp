/*
 * Chains a node's local-to-world transform with the frame's camera mapping.
 */
#include "engine/render/Renderer.h"

namespace engine {

Affine2 Renderer::LocalToScreen(const RenderContext& ctx) const {
    return ctx.worldToScreen * Affine2::FromMat4(GetNode()->GetLocalToWorld());
}

}  // namespace engine
