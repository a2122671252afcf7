#pragma once
// Fixed sizes of the board's touch rules.
namespace nGame::nConfig {

struct GameConst {
    static constexpr float CLICK_RADIUS = 0.5f;  // radius of the tap circle, world units
    static constexpr float SCREW_RADIUS = 0.5f;  // radius of a screw; the contact radius
};

}  // namespace nGame::nConfig
