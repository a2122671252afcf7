#pragma once
// Fades and gates a whole UI subtree: alpha multiplies everything drawn below it (nested groups multiply),
// interactable=false keeps pointer events from the handlers below it, blocksRaycasts=false lets the
// pointer pass through its graphics. Tweens drive alpha through the colour target's alpha channel.
#include "engine/core/Component.h"
#include "engine/tween/ColorTarget.h"

namespace engine {

class CanvasGroup : public Component, public ColorTarget {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    Color GetTweenColor() const override { return Color::White().WithAlpha(alpha); }
    void SetTweenColor(Color c) override { alpha = c.a; }

    // Product of the enabled groups' alphas on this node and its ancestors.
    static float AlphaAt(const Node* node);
    // False when an enabled group on this node or an ancestor is not interactable.
    static bool InteractableAt(const Node* node);
    // False when an enabled group on this node or an ancestor does not block raycasts.
    static bool BlocksRaycastsAt(const Node* node);
};

}  // namespace engine
