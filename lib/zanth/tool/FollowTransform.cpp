/*
 * Update copies the target's position but not its rotation or scale; an empty weak reference
 * disables the component.
 */
#include "lib/zanth/tool/FollowTransform.h"

namespace lib::zanth::Tool {

void FollowTransform::Update() {
    engine::Node* target = following.Get();
    if (!target) {
        SetEnabled(false);
        return;
    }
    GetNode()->SetPosition(target->GetPosition());
}

}  // namespace lib::zanth::Tool
