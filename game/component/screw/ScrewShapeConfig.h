#pragma once
// The shape assets: the head-pattern sprite of each screw shape (a fixed table shared by every world).
#include <string>
#include <vector>

#include "game/config/GameTypes.h"

namespace nGame::nGameComponent::nScrew {

struct ScrewShapeConfig {
    eScrewShape type = eScrewShape::Phillips;
    std::string sprite;

    static void Init();
    static const ScrewShapeConfig* GetConfig(eScrewShape type);
};

}  // namespace nGame::nGameComponent::nScrew
