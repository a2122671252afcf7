#pragma once
// A row layout kept for the scenes that carry it; the HUD lays its rows out itself, so Reposition
// has nothing to do.
#include "engine/core/Component.h"

namespace nGame::nTools {

class HorizontalGrid : public engine::Component {
public:
    void Reposition() {}
};

}  // namespace nGame::nTools
