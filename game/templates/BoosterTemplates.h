#pragma once
// The booster visuals that play over the board: the hammer blow with its glass shards and the drill
// boring a new holding slot.
namespace engine {
class World;
}
namespace nGame::nController {
class GameLogic;
}

namespace nGame::nTemplates {

// Registers "GameplayComponents/Hammer" and "GameplayComponents/Drill". Each plays its whole sequence
// from the start every time its object is activated.
void RegisterBoosterTemplates(engine::World& world);

// Creates the hammer and the drill in the scene, inactive, and hands them (with the hammer's break
// effects) to the board controller.
void AttachBoosterVisuals(engine::World& world, nController::GameLogic& logic);

// Length of the hammer's sequence and the moment its head meets the bar.
inline constexpr float kHammerSeconds = 1.3f;
inline constexpr float kHammerImpact = 0.8f;

}  // namespace nGame::nTemplates
