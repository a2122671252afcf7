#pragma once
// The player's switches taking effect: sound (the effects), music, vibration and the colour symbols are
// applied from the store when the game boots and again the moment one of them is written.
#include <string>

namespace engine {
class World;
}

namespace nGame::nController {

struct PlayerSettings {
    // Applies the stored switches and follows every later write of them (after PersistentData::Init).
    static void Bind(engine::World& world);
    // Applies them once, as stored now.
    static void Apply(engine::World& world);

    // Colour symbols on for this run whatever is stored (--colour-blind): the store keeps the player's
    // own choice. The settings switch, once used, ends the override.
    static void ShowSymbolsThisRun(engine::World& world);
    // What the colour-blind switch shows: the stored choice or this run's override.
    static bool ColourBlind(engine::World& world);
    // The colour-blind switch: stores the choice and applies it.
    static void SetColourBlind(engine::World& world, bool on);

    // The device's language (from the system locale or the browser; English when unset) and this run's
    // --language, both given at boot; the stored choice sits between them.
    static void SetLanguageSources(engine::World& world, const std::string& system,
                                   const std::string& thisRun);
    // The language shown: this run's choice, else the stored one, else the device's; always one the
    // game can show (a stored code it does not know reads as unset).
    static std::string Language(engine::World& world);
    // Shows the language from now on (texts made later take it); says in the log why a catalogue
    // could not be used.
    static void ApplyLanguage(engine::World& world);
    // The settings' choice: stores it, ends this run's override and applies it.
    static void SetLanguage(engine::World& world, const std::string& code);
};

}  // namespace nGame::nController
