/*
 * Answers size and scale queries from the world's UI system, or with the reference size and a
 * factor of 1 outside a world, and registers the canvas there while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/World.h"
#include "engine/ui/UISystem.h"

namespace engine {

float Canvas::GetScaleFactor() const {
    return HasWorld() ? GetWorld().GetUI().GetScaleFactor() : 1.0f;
}

Vec2 Canvas::GetSize() const {
    return HasWorld() ? GetWorld().GetUI().GetCanvasSize() : UISystem::ReferenceSize();
}

bool Canvas::IsRootCanvas() const {
    if (!IsActiveAndEnabled()) return false;
    // The search starts at the parent, so the canvas never finds itself; a disabled canvas above
    // does not make this one nested.
    for (const Node* n = GetNode()->GetParent(); n; n = n->GetParent())
        if (n->FindComponentIf<Canvas>([](const Canvas* c) { return c->IsEnabled(); })) return false;
    return true;
}

Canvas* Canvas::RootCanvasOn(const Node* node) {
    if (!node) return nullptr;
    return node->FindComponentIf<Canvas>([](const Canvas* c) { return c->IsRootCanvas(); });
}

void Canvas::OnEnable() {
    GetWorld().GetUI().AddCanvas(this);
}
void Canvas::OnDisable() {
    GetWorld().GetUI().RemoveCanvas(this);
}

}  // namespace engine
