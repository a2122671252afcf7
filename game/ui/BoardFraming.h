#pragma once
// Frames the main camera on the level being played: the box row, the holding row and the board as they
// stand at the start, as large as the screen allows between the HUD's top bar and the booster row (and
// above the caption strip while a tutorial line shows). Only how the world is shown changes: world
// positions, timings and tap points stay as authored. It follows window resizes at once and eases when
// the row grows (a drill slot, the extra box).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Bounds2D.h"

namespace engine {
class Camera;
class World;
struct ViewRect;
}  // namespace engine
namespace nGame::nGameComponent::nLevel {
class Level;
}

namespace nGame::nUI {

class BoardFraming : public engine::Component {
public:
    // Reference pixels kept clear of the board at the top (the top bar) and the bottom (the boosters).
    static constexpr float kTopReserved = 290;
    static constexpr float kBottomReserved = 380;
    // The caption strip above the boosters, reserved only while a tutorial line shows.
    static constexpr float kCaptionStrip = 170;
    // World units left around the framed region, and the narrowest region framed (a tiny board is not
    // blown up past this width).
    static constexpr float kMargin = 0.05f;
    // World units kept clear around each screw's drawn circle.
    static constexpr float kScrewMargin = 0.15f;
    static constexpr float kMinRegionWidth = 9.0f;

    struct Frame {
        float pixelsPerUnit = 1;
        engine::Vec2 position;  // the camera's x and y
        float halfHeight = 1;   // the camera's orthographic size
    };
    // Where the camera goes to show `region` (world) inside `available` (screen pixels, y up) of a
    // viewport `viewport`.
    static Frame Fit(const engine::Bounds2D& region, const engine::ViewRect& available,
                     const engine::ViewRect& viewport);

    // The backdrop behind the board: kept under the camera and grown to cover what it shows.
    engine::Weak<engine::Node> background;

    // Tap scripts, the bots and the tests name popup and HUD buttons by the world point under them in
    // the unframed view (the camera at the origin showing 16 x 28.44 units, as docs/popup-buttons.md
    // lists them). These map that view; a tapped world point goes where that view puts it when the UI
    // there takes presses (a button, an overlay), else where the framed camera shows it on the board.
    static engine::Vec2 ReferenceWorldToScreen(engine::World& world, engine::Vec2 point);
    static engine::Vec2 ReferenceScreenToWorld(engine::World& world, engine::Vec2 screen);
    // False without a main camera. onBoard (when given) says the tap goes to the board, not to the UI.
    static bool TapScreenPoint(engine::World& world, engine::Vec2 point, engine::Vec2& screen,
                               bool* onBoard = nullptr);

    // The world region framed now (empty bounds before a level is live).
    engine::Bounds2D Region() const { return _region; }

    void LateUpdate() override;

private:
    engine::Bounds2D BoardBounds(nGameComponent::nLevel::Level& level) const;
    engine::Bounds2D RowsBounds() const;
    void CoverWithBackground(const engine::Camera& camera);
    engine::Vec3 _backgroundScale{};
    engine::Weak<nGameComponent::nLevel::Level> _level;
    engine::Bounds2D _board{};
    engine::Bounds2D _region{};
    float _lastViewW = -1, _lastViewH = -1;
    bool _framed = false;
};

}  // namespace nGame::nUI
