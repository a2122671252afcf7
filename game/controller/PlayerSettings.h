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
};

}  // namespace nGame::nController
