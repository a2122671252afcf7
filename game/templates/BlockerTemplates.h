#pragma once
// The blocker bodies a screw can carry (ice, shutter, bomb) and the rope between linked screws.
namespace engine {
class World;
}

namespace nGame::nTemplates {

// Registers "GameplayComponents/IceBody", "ShutterBody", "BombBody" and "Rope".
void RegisterBlockerTemplates(engine::World& world);

}  // namespace nGame::nTemplates
