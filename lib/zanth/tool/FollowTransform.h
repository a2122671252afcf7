#pragma once
// Keeps its node at another node's world position every frame; with nothing to follow it switches
// itself off.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace lib::zanth::Tool {

class FollowTransform : public engine::Component {
public:
    engine::Weak<engine::Node> following;

    void Update() override;
};

}  // namespace lib::zanth::Tool
