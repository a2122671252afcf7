#pragma once
// Level 1's hint: a hand points at a screw that can go into the box now, bobbing gently, until the
// player's first move. It steps aside while a popup is up.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
class World;
}  // namespace engine
namespace nGame::nGameComponent::nScrew {
class Screw;
}

namespace nGame::nUI {

class HintHand : public engine::Component {
public:
    using Screw = nGameComponent::nScrew::Screw;
    static constexpr float kDelay = 0.6f;  // seconds of play before it shows

    engine::SpriteRenderer* hand = nullptr;  // authored

    void Update() override;
    // The screw it points at, or null while it is hidden.
    Screw* GetTarget() const;
    bool IsShowing() const;
    // Gone for this level (not level 1, or the player has moved a screw).
    bool IsDone() const { return _done; }

    // A world-space hand drawn at `sortingOrder`, above the board.
    static HintHand* Build(engine::World& world, int sortingOrder);

private:
    Screw* PickTarget();
    void Finish();

    engine::Weak<Screw> _target;
    bool _decided = false;
    bool _done = false;
    float _playing = 0;  // seconds the board has taken taps
    float _alpha = 0;
};

}  // namespace nGame::nUI
