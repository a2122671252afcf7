/*
 * Merges the polygon outlines found below a node into one collider on that node. Start first
 * gathers the paths, converted to the node's own space, then appends them to the target collider
 * and finally deactivates the source nodes.
 */
#include "lib/zanth/tool/CombineMeshExample.h"

#include <vector>

#include "engine/physics/PolygonCollider2D.h"

namespace lib::zanth::Tool {

void CombineMeshExample::Start() {
    engine::Node* self = GetNode();
    std::vector<std::vector<engine::Vec2>> paths;
    std::vector<engine::Node*> sources;
    for (auto* c : self->GetComponentsInChildren<engine::PolygonCollider2D>(false)) {
        engine::Node* source = c->GetNode();
        // The node's own paths are already on the target, and must not be added twice.
        if (source == self) continue;
        for (int i = 0; i < c->GetPathCount(); ++i) {
            std::vector<engine::Vec2> path;
            for (engine::Vec2 p : c->GetPath(i))
                path.push_back(self->InverseTransformPoint(source->TransformPoint({p.x, p.y, 0})).XY());
            paths.push_back(std::move(path));
        }
        sources.push_back(source);
    }
    auto* target = self->GetComponent<engine::PolygonCollider2D>();
    if (!target) target = self->AddComponent<engine::PolygonCollider2D>();
    // Existing paths stay in front: with 2 there and 3 gathered, the new ones take indexes 2 to 4.
    const int first = target->GetPathCount();
    target->SetPathCount(first + static_cast<int>(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i)
        target->SetPath(first + static_cast<int>(i), std::move(paths[i]));
    for (engine::Node* n : sources) n->SetActive(false);
    self->SetActive(true);
}

}  // namespace lib::zanth::Tool
