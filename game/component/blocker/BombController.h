#pragma once
// References inside the bomb body: its counter text, the parts tinted in the screw's colour, its animator.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class TextRenderer;
class SpriteRenderer;
class Animator;
}  // namespace engine

namespace nGame::nGameComponent::nBlocker {

class BombController : public engine::Component {
public:
    engine::TextRenderer* txtBombCounter = nullptr;
    std::vector<engine::SpriteRenderer*> bombColor;
    engine::Animator* bombAnim = nullptr;
};

}  // namespace nGame::nGameComponent::nBlocker
