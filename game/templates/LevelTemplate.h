#pragma once
// Turns a level file's records into a level template: the Level root, its layers, bars and screws with
// every authored field, rope links resolved by screw id.
#include <memory>
#include <vector>

namespace engine {
class World;
class Node;
}  // namespace engine
namespace nGame::nGameComponent::nLevel {
struct LevelRecord;
}
namespace nGame::nGameComponent::nScrew {
class Screw;
}

namespace nGame::nTemplates {

// Where the board's level root stands in the game scene (the level files are centred on it).
inline constexpr float kBoardCentreY = -1.7f;

// `screwsOut`, when given, receives the screw components in the record's order (layer, bar, screw).
std::unique_ptr<engine::Node> BuildLevelTemplate(
    engine::World& world, const nGameComponent::nLevel::LevelRecord& record,
    std::vector<nGameComponent::nScrew::Screw*>* screwsOut = nullptr);

}  // namespace nGame::nTemplates
