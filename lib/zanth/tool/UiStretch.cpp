/*
 * Pins the node's rectangle to its parent's edges with no size of its own, and leaves a node
 * without a RectTransform alone.
 */
#include "lib/zanth/tool/UiStretch.h"

#include "engine/ui/RectTransform.h"

namespace lib::zanth::Tool {

void UiStretch::Stretch() {
    auto* rt = GetNode()->GetComponent<engine::RectTransform>();
    if (!rt) return;
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

}  // namespace lib::zanth::Tool
