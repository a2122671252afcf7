/*
 * Works out the combined group settings for a node by walking up to the top of its tree on each
 * call, so a changed field takes effect at the next query.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {

float CanvasGroup::AlphaAt(const Node* node) {
    // No group leaves 1; nested alphas 0.5 and 0.5 give 0.25.
    float a = 1;
    for (const Node* n = node; n; n = n->GetParent())
        for (CanvasGroup* g : n->GetComponents<CanvasGroup>())
            if (g->IsEnabled()) a *= Clamp01(g->alpha);
    return a;
}

bool CanvasGroup::InteractableAt(const Node* node) {
    for (const Node* n = node; n; n = n->GetParent())
        for (CanvasGroup* g : n->GetComponents<CanvasGroup>())
            if (g->IsEnabled() && !g->interactable) return false;
    return true;
}

bool CanvasGroup::BlocksRaycastsAt(const Node* node) {
    for (const Node* n = node; n; n = n->GetParent())
        for (CanvasGroup* g : n->GetComponents<CanvasGroup>())
            if (g->IsEnabled() && !g->blocksRaycasts) return false;
    return true;
}

}  // namespace engine
