/*
 * Stretch rewrites the rectangle's anchors and offsets so that it follows its parent's size;
 * without a RectTransform it does nothing.
 */
#include "lib/zanth/tool/UiStretch.h"

#include "engine/ui/RectTransform.h"

namespace lib::zanth::Tool {

void UiStretch::Stretch() {
    auto* rt = GetNode()->GetComponent<engine::RectTransform>();
    if (!rt) return;
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0.5f};
    // Between stretched anchors this is the difference from the parent's size, so 0 matches it.
    rt->sizeDelta = {0, 0};
    rt->SetAnchoredPosition({0, 0});
}

}  // namespace lib::zanth::Tool
