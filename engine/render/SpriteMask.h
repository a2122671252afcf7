#pragma once
// The outline a bar's glass is clipped to. Kept as data for the game (it swaps the sprite with the
// bar's shape); it is not drawn.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteMask : public Component {
public:
    const Sprite* sprite = nullptr;
};

}  // namespace engine
