/*
 * Follows the label in LateUpdate; a label alpha of 0.5 gives the pill 0.5 * 0.85 = 0.425.
 */
#include "game/ui/ToastBackdrop.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace nGame::nUI {

void ToastBackdrop::LateUpdate() {
    if (!label || !image) return;
    image->color.a = label->color.a * maxAlpha;
    GetNode()->SetLocalScale(label->GetNode()->GetLocalScale());
}

}  // namespace nGame::nUI
