/*
 * Animates a fill bar through the world's tween manager, which reads and writes the image's
 * fillAmount.
 */
#include "game/utility/Extension.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace nGame::nUtility {

engine::TweenHandle Extension::TweenFillAmount(engine::Image* target, float endValue, float duration) {
    if (!target || !target->HasWorld()) return {};
    // The tween can outlast the image, so both callbacks go through a weak reference.
    engine::Weak<engine::Image> weak(target);
    return target->GetWorld().GetTweens().To(
        target, [weak] { return weak ? weak->fillAmount : 0.0f; },
        [weak](float v) {
            if (weak) weak->fillAmount = v;
        },
        std::clamp(endValue, 0.0f, 1.0f), duration);
}

}  // namespace nGame::nUtility
