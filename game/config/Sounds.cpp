/*
 * Picks a falling bar's sound by its area, lists the sound names, and plays a sound together with
 * an optional buzz.
 */
#include "game/config/Sounds.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace nGame::nConfig {

const char* Sounds::BarFall(float area) {
    // A two-hole bar is about 2.2 square units, a cross or a big square 4 to 6.
    if (area < 2.6f) return "bar_fall_small";
    // The limits are exclusive: 2.2 is small, exactly 2.6 is medium, and exactly 4.5 is large.
    if (area < 4.5f) return "bar_fall_medium";
    return "bar_fall_large";
}

// The last three entries repeat BarFall's literals and must change with them; the size 18 must
// follow the number of names.
const std::array<const char*, 18>& Sounds::All() {
    static const std::array<const char*, 18> kAll = {
        UNSCREW,    SLOT_BOX,  SLOT_HOLD, BOX_CLOSE,        BOX_SLIDE,         BLOCKED,
        WIN,        LOSE,      COIN,      BOOSTER,          ICE_CRACK,         BOMB_TICK,
        BOMB_BLAST, ROPE_SNAP, MUSIC,     "bar_fall_small", "bar_fall_medium", "bar_fall_large"};
    return kAll;
}

void PlayFeedback(engine::World& world, const char* sound, const Feel* feel) {
    // Sound and buzz are independent, and a null pointer skips its own half.
    if (sound) world.GetAudio().PlayEffect(sound);
    if (feel) world.GetServices().GetHaptics().Vibrate(feel->strength, feel->milliseconds);
}

}  // namespace nGame::nConfig
