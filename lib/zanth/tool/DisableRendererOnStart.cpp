/*
 * Start looks for a renderer on its own node and disables it; without one, nothing happens.
 */
#include "lib/zanth/tool/DisableRendererOnStart.h"

#include "engine/render/Renderer.h"

namespace lib::zanth::Tool {

void DisableRendererOnStart::Start() {
    if (auto* r = GetNode()->GetComponent<engine::Renderer>()) r->SetEnabled(false);
}

}  // namespace lib::zanth::Tool
