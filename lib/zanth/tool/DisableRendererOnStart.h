#pragma once
// Hides its node's renderer when play starts (a helper drawn only while the scene is laid out).
#include "engine/core/Component.h"

namespace lib::zanth::Tool {

class DisableRendererOnStart : public engine::Component {
public:
    void Start() override;
};

}  // namespace lib::zanth::Tool
