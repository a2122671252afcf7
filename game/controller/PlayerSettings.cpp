/*
 * Pushes the stored switches into the audio, haptics and colour symbol systems. Bind applies them
 * once and subscribes Apply to the four values, so a later write reaches the systems without
 * further calls. A per-world flag can force the symbols on without touching the store.
 */
#include "game/controller/PlayerSettings.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/component/ColorSymbols.h"
#include "game/config/Sounds.h"
#include "game/controller/PersistentData.h"

namespace nGame::nController {

namespace {
struct SymbolsThisRun {
    bool on = false;
};
}  // namespace

void PlayerSettings::Apply(engine::World& world) {
    engine::Audio& audio = world.GetAudio();
    audio.SetMuted(engine::AudioGroup::Effects, !PersistentData::Sound(world).Value());
    audio.SetMuted(engine::AudioGroup::Music, !PersistentData::Music(world).Value());
    world.GetServices().GetHaptics().SetEnabled(PersistentData::Vibration(world).Value());
    nGameComponent::ColorSymbols::Of(world).SetOn(ColourBlind(world));
}

// May run before PersistentData::Init: the flag is then just remembered, and the Apply inside Bind
// picks it up.
void PlayerSettings::ShowSymbolsThisRun(engine::World& world) {
    world.Slot<SymbolsThisRun>().on = true;
    if (PersistentData::IsInitialized(world)) Apply(world);
}

bool PlayerSettings::ColourBlind(engine::World& world) {
    return world.Slot<SymbolsThisRun>().on || PersistentData::ColorBlind(world).Value();
}

void PlayerSettings::SetColourBlind(engine::World& world, bool on) {
    // Cleared before the write, because the write can run Apply through the subscription, and
    // Apply would still see the override.
    world.Slot<SymbolsThisRun>().on = false;
    PersistentData::ColorBlind(world).Value(on);
    Apply(world);  // an unchanged stored value reports no change, yet the override has just ended
}

void PlayerSettings::Bind(engine::World& world) {
    Apply(world);
    engine::World* w = &world;  // the values live in the world, so the world outlives these handlers
    for (auto* value : {&PersistentData::Sound(world), &PersistentData::Music(world),
                        &PersistentData::Vibration(world), &PersistentData::ColorBlind(world)})
        value->onValueChange.Subscribe([w] { Apply(*w); });
    // Started after Apply, so a player who switched music off does not hear it begin.
    world.GetAudio().PlayMusic(nConfig::Sounds::MUSIC);
}

}  // namespace nGame::nController
