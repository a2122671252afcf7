/*
 * Each click handed to this component plays the sound, with no debounce of its own.
 */
#include "lib/zanth/ui/UIButtonClickSound.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace lib::zanth::UI::Button {

void UIButtonClickSound::OnPointerClick(const engine::PointerEventData&) {
    GetWorld().GetAudio().PlayEffect(kSound);
}

}  // namespace lib::zanth::UI::Button
