#pragma once
// A glass bar: a 2D body held in place by the screws that pin it. It is rebuilt from its authored shape
// (sprites, collider, tint, physics layer), gets one hinge-jointed hole per screw, and swings or falls
// once its screws are gone.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Bounds2D.h"
#include "engine/tasks/Task.h"
#include "game/component/IClickable.h"
#include "game/config/GameTypes.h"

namespace engine {
class SpriteRenderer;
class SpriteMask;
class PolygonCollider2D;
class Rigidbody2D;
class Material;
}  // namespace engine

namespace nGame::nGameComponent::nLayer {
class GameLayer;
}
namespace nGame::nGameComponent::nScrew {
class Screw;
}

namespace nGame::nGameComponent::nBar {

class BarData;
class BarHole;

class Bar : public engine::Component, public IClickable {
public:
    // Authored references, set by the level template.
    BarData* _barData = nullptr;
    engine::SpriteRenderer* _renderer = nullptr;
    engine::SpriteRenderer* _shadow = nullptr;
    engine::SpriteMask* _mask = nullptr;
    engine::PolygonCollider2D* _collider2D = nullptr;
    engine::Node* _holeHolder = nullptr;
    engine::Rigidbody2D* _rigidbody2D = nullptr;
    std::shared_ptr<engine::Material> _material;

    // Runtime.
    std::vector<engine::Weak<nScrew::Screw>> _screws;
    eColorType barColor = eColorType::Green;

    nLayer::GameLayer* gameLayer();
    void UpdateFromData();
    void UpdateCollider();
    void UpdateColor();
    void UpdateBarLayer();
    void InitHole();
    BarHole* CreateHole(engine::Vec3 position);
    // Moves the screws under the bar's layer so a falling bar leaves them where they are.
    void RemoveAllChild();
    void SetKinematic(bool kinematic);
    int GetBarLayer();
    // Removes the bar (the hammer's blow).
    void Break(engine::Vec2 lastMousePosition);
    // Lights up for a moment and returns to its tint (a tapped screw under it cannot leave).
    void Flash();
    // One of its holes let its screw go; a bar with none left falls, with a sound to its size, through
    // everything (nothing of the board may catch it) and is switched off once below the board.
    void OnHoleReleased();
    // A falling bar is switched off once below this height and below the level's own line
    // (Level::leaveBoardY): both lie under every view the game shows, and neither depends on the window
    // or on how the camera frames the board, so a play goes the same at any screen size.
    static constexpr float kOffBoardY = -16.0f;
    // The bar's sprite as placed, in world units; false without a sprite.
    bool DrawnBounds(engine::Bounds2D& out) const;
    // True from the moment nothing holds the bar.
    bool IsFreed() const { return _freed; }

    void OnClick() override {}
    engine::Node* GetSceneObject() override { return GetNode(); }
    int GetGameLayer() override;

private:
    engine::Task CoLeaveBoard();
    engine::Weak<nLayer::GameLayer> _gameLayer;
    bool _freed = false;
    bool _gameLayerLooked = false;
};

}  // namespace nGame::nGameComponent::nBar
