#pragma once
// The gameplay templates, built in code: the bar hole, the holding slot, the box slot, the box, the
// screw and the blocker bodies, plus the shared animator set-ups they play.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class World;
class Node;
class Material;
class AnimatorController;
class SpriteRenderer;
}  // namespace engine

namespace nGame::nTemplates {

struct Sorting {
    // Inside a layer: shadow, glass, holes, then the screw pieces.
    static constexpr int kBarShadow = -2;
    static constexpr int kBar = 0;
    static constexpr int kHole = 2;
    static constexpr int kScrew = 10;
    // Groups drawn above every layer of the board.
    static constexpr int kBoxes = 960;  // above the row: screws fly up across it into the boxes
    static constexpr int kHoldingRow = 950;
    static constexpr int kBoardFx = 990;
};

// Registers "GameplayComponents/..." with the world's resources.
void RegisterGameplayTemplates(engine::World& world);

// A screw node as a level template carries it (Screw component, pieces, animator, collider on layer 20).
std::unique_ptr<engine::Node> BuildScrew(engine::World& world);
// A bar node (Bar, BarData, renderers, mask, collider, kinematic body, hole holder) for a sprite.
std::unique_ptr<engine::Node> BuildBar(engine::World& world, const std::string& sprite);

std::shared_ptr<engine::Material> BarMaterial(engine::World& world);

// A child node carrying one sprite renderer.
engine::SpriteRenderer* AddSprite(engine::World& world, engine::Node* parent, const std::string& name,
                                  const std::string& sprite, int order,
                                  engine::Color color = engine::Color::White());

}  // namespace nGame::nTemplates
