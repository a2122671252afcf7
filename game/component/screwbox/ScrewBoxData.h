#pragma once
// One box of a level's queue: its colour and one required screw shape per slot.
#include <string>
#include <vector>

#include "game/config/GameTypes.h"

namespace nGame::nGameComponent::nScrewBox {

struct ScrewBoxData {
    int screwId = 0;
    std::vector<eScrewShape> shapes;

    std::string ScrewColor() const { return ToString(static_cast<eColorType>(screwId)); }
    int count() const { return static_cast<int>(shapes.size()); }
};

}  // namespace nGame::nGameComponent::nScrewBox
