#pragma once
// The player's switches taking effect: sound (the effects), music, vibration and the colour symbols are
// applied from the store when the game boots and again the moment one of them is written.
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
};

}  // namespace nGame::nController
