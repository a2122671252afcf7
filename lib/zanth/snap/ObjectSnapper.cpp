/*
 * Moves a node onto a collider's node found by a circle query around its x and y.
 */
#include "lib/zanth/snap/ObjectSnapper.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace lib::zanth::SnapSystem {

void ObjectSnapper::TrySnapToTarget() {
    gojToSnap = nullptr;
    const engine::Vec3 p = GetNode()->GetPosition();
    const auto hits = GetWorld().GetPhysics().OverlapCircleAll(p.XY(), snapRadius, snapLayer);
    if (hits.empty()) return;
    engine::Node* target = hits.front()->GetNode();
    gojToSnap = target;
    // The whole position is copied, z included, although the search ignored z.
    GetNode()->SetPosition(target->GetPosition());
}

}  // namespace lib::zanth::SnapSystem
