/*
 * Lays out, destroys and looks up a node's children; a null node is accepted and gives no action
 * or a null result.
 */
#include "lib/zanth/extension/TransformExtension.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace lib::zanth::Extension {

void TransformExtension::RepositionChildHorizontal(engine::Node* t, float space) {
    if (!t) return;
    const size_t c = t->GetChildCount();
    // Three children with a space of 2 land at x = -2, 0 and 2.
    for (size_t i = 0; i < c; ++i)
        t->GetChild(i)->SetLocalPosition(
            {static_cast<float>(i) * space - static_cast<float>(c - 1) * space * 0.5f, 0, 0});
}

void TransformExtension::DestroyAllChildren(engine::Node* t) {
    if (!t || !t->GetWorld()) return;
    for (size_t i = t->GetChildCount(); i-- > 0;) t->GetWorld()->Destroy(t->GetChild(i));
}

engine::Node* NodeExtension::GetChildWithName(engine::Node* obj, const std::string& name) {
    return obj ? obj->Find(name) : nullptr;
}

}  // namespace lib::zanth::Extension
