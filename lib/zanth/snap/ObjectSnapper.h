#pragma once
// Snaps its node onto a nearby collider's node: the first collider on snapLayer within snapRadius.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace lib::zanth::SnapSystem {

class ObjectSnapper : public engine::Component {
public:
    float snapRadius = 0.1f;
    uint32_t snapLayer = 0xFFFFFFFFu;      // layer mask
    engine::Weak<engine::Node> gojToSnap;  // the node last snapped to

    virtual ~ObjectSnapper() = default;
    // Forgets the last target, then moves onto the first collider found, remembering its node.
    virtual void TrySnapToTarget();
};

}  // namespace lib::zanth::SnapSystem
