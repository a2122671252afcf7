/*
 * Carries the stored switches over to audio, haptics and the colour symbols, and picks the
 * language to show. Bind applies the switches once and subscribes Apply to later writes, so
 * writing a value is enough to make it take effect. Overrides for this run sit in world slots
 * beside the stored values and are never written to the store.
 */
#include "game/controller/PlayerSettings.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/i18n/Languages.h"
#include "engine/i18n/Tr.h"
#include "engine/services/Services.h"
#include "game/component/ColorSymbols.h"
#include "game/config/Sounds.h"
#include "game/controller/PersistentData.h"

namespace nGame::nController {

namespace {
struct SymbolsThisRun {
    bool on = false;
};
// The system code is always a known one, and an empty thisRun means no override;
// SetLanguageSources keeps both rules, so Language need not check them again.
struct LanguageSources {
    std::string system = engine::Languages::kEnglish;
    std::string thisRun;
};
}  // namespace

void PlayerSettings::Apply(engine::World& world) {
    engine::Audio& audio = world.GetAudio();
    audio.SetMuted(engine::AudioGroup::Effects, !PersistentData::Sound(world).Value());
    audio.SetMuted(engine::AudioGroup::Music, !PersistentData::Music(world).Value());
    world.GetServices().GetHaptics().SetEnabled(PersistentData::Vibration(world).Value());
    nGameComponent::ColorSymbols::Of(world).SetOn(ColourBlind(world));
}

void PlayerSettings::ShowSymbolsThisRun(engine::World& world) {
    world.Slot<SymbolsThisRun>().on = true;
    // Before Init the flag alone is set, because Apply would throw; the Apply in Bind picks it up
    // later.
    if (PersistentData::IsInitialized(world)) Apply(world);
}

bool PlayerSettings::ColourBlind(engine::World& world) {
    return world.Slot<SymbolsThisRun>().on || PersistentData::ColorBlind(world).Value();
}

void PlayerSettings::SetColourBlind(engine::World& world, bool on) {
    // Cleared before the write, since the write can run Apply through Bind's handler, and that
    // would still see the override.
    world.Slot<SymbolsThisRun>().on = false;
    PersistentData::ColorBlind(world).Value(on);
    Apply(world);  // an unchanged stored value reports no change, yet the override has just ended
}

void PlayerSettings::SetLanguageSources(engine::World& world, const std::string& system,
                                        const std::string& thisRun) {
    LanguageSources& s = world.Slot<LanguageSources>();
    s.system = engine::Languages::IsKnown(system) ? system : engine::Languages::kEnglish;
    s.thisRun = engine::Languages::IsKnown(thisRun) ? thisRun : "";
}

std::string PlayerSettings::Language(engine::World& world) {
    const LanguageSources& s = world.Slot<LanguageSources>();
    if (!s.thisRun.empty()) return s.thisRun;
    // Read before the values exist too: the loading screen is written before the game scene inits them.
    const std::string stored =
        PersistentData::IsInitialized(world)
            ? PersistentData::Language(world).Value()
            : PersistentData::Pref<std::string>(world.GetPrefs(), nullptr, "Language", "").Value();
    return engine::Languages::Find(stored) ? stored : s.system;
}

void PlayerSettings::ApplyLanguage(engine::World& world) {
    const std::string code = Language(world);
    // A matching code is not enough: until a catalogue sits in the world's slot, Use still has to
    // run.
    if (code == engine::Translations::Code(world) && world.FindSlot<engine::Translations>()) return;
    std::string error;
    if (!engine::Translations::Use(world, code, error))
        world.GetLog().Warning("language " + code + ": " + error + "; showing English");
}

void PlayerSettings::SetLanguage(engine::World& world, const std::string& code) {
    if (!engine::Languages::Find(code)) return;
    // Language prefers thisRun, so without this the new choice would be stored but not shown.
    world.Slot<LanguageSources>().thisRun.clear();
    PersistentData::Language(world).Value(code);
    ApplyLanguage(world);
}

// The handlers hang on the values current at this moment, so a later Init needs a new Bind.
// Language is not among them; SetLanguage applies it itself.
void PlayerSettings::Bind(engine::World& world) {
    Apply(world);
    engine::World* w = &world;  // the values live in the world, so the world outlives these handlers
    for (auto* value : {&PersistentData::Sound(world), &PersistentData::Music(world),
                        &PersistentData::Vibration(world), &PersistentData::ColorBlind(world)})
        value->onValueChange.Subscribe([w] { Apply(*w); });
    // Started after Apply, so the music group's mute is already set when playback begins.
    world.GetAudio().PlayMusic(nConfig::Sounds::MUSIC);
}

}  // namespace nGame::nController
