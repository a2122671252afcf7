#pragma once
// Merges the shapes of a subtree into one on this node when play starts. Our engine's shapes are the
// polygon colliders (it draws no meshes): every polygon collider below the node gives its paths, in
// their world place, to the node's own polygon collider; the source nodes are switched off.
#include <string>

#include "engine/core/Component.h"

namespace lib::zanth::Tool {

class CombineMeshExample : public engine::Component {
public:
    std::string savePath;  // kept for designers; nothing reads it

    void Start() override;
};

}  // namespace lib::zanth::Tool
