/*
 * Each LateUpdate turns the world area that must stay visible into a camera position and size.
 * BoardBounds measures a level's bars and screws and the result is cached, RowsBounds measures the
 * box and slot rows anew on each pass, and Fit converts their padded union into a camera frame for
 * the screen area the HUD leaves free. The camera snaps to that frame for a new level or a changed
 * viewport and eases toward it otherwise. The background is adjusted last because it reads the
 * camera's final position and size.
 */
#include "game/ui/BoardFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/component/bar/Bar.h"
#include "game/component/level/Level.h"
#include "game/component/screw/Screw.h"
#include "game/controller/BoxesParent.h"
#include "game/controller/GameLogic.h"
#include "game/controller/HoleSlotParent.h"
#include "game/ui/UIIngame.h"

namespace nGame::nUI {

namespace {

// Where the scene builder puts the two rows (world units); the box row's art reaches a little above and
// below its line, the tray a little past its end slots.
constexpr float kBoxHalfWidth = 1.9f;
constexpr float kBoxBelow = 0.85f, kBoxAbove = 1.05f;
constexpr float kTrayHalfHeight = 0.75f, kTrayEnd = 0.45f;
// How quickly the frame follows a growing row: most of the way in a quarter second.
constexpr float kEaseRate = 12.0f;

// Only ever widens b, so a box that starts inverted (min above max) collapses onto the first point
// it is given.
void Grow(engine::Bounds2D& b, engine::Vec2 p) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
}

// Works on a copy of a. Two opposite corners of b are enough because both boxes are axis-aligned.
engine::Bounds2D Union(engine::Bounds2D a, const engine::Bounds2D& b) {
    Grow(a, b.min);
    Grow(a, b.max);
    return a;
}

// The unframed view: 28.44 units high, widened to 16 across on a narrow screen, centred on the origin.
constexpr float kReferenceHalfHeight = 14.22f;
constexpr float kReferenceWidth = 16.0f;

// A 1080 x 2400 viewport needs a half height of 8 * 2400 / 1080 = 17.78 to show 16 units across,
// which beats 14.22 and gives 67.5 pixels per unit. A viewport with no width falls back to the
// height rule instead of dividing by zero.
float ReferencePixelsPerUnit(const engine::ViewRect& vp) {
    const float half = std::max(kReferenceHalfHeight, vp.w > 0 ? kReferenceWidth * 0.5f * vp.h / vp.w : 0.0f);
    return vp.h / (2 * half);
}

}  // namespace

engine::Vec2 BoardFraming::ReferenceWorldToScreen(engine::World& world, engine::Vec2 point) {
    const engine::ViewRect& vp = world.GetScreen().viewport;
    const float ppu = ReferencePixelsPerUnit(vp);
    return {vp.x + vp.w * 0.5f + point.x * ppu, vp.y + vp.h * 0.5f + point.y * ppu};
}

engine::Vec2 BoardFraming::ReferenceScreenToWorld(engine::World& world, engine::Vec2 screen) {
    const engine::ViewRect& vp = world.GetScreen().viewport;
    // The floor keeps a viewport of zero height, whose scale is 0, from causing a division by
    // zero.
    const float ppu = std::max(1e-6f, ReferencePixelsPerUnit(vp));
    return {(screen.x - vp.x - vp.w * 0.5f) / ppu, (screen.y - vp.y - vp.h * 0.5f) / ppu};
}

bool BoardFraming::TapScreenPoint(engine::World& world, engine::Vec2 point, engine::Vec2& screen,
                                  bool* onBoard) {
    const engine::Camera* camera = engine::Camera::GetMain(world);
    // On this path neither screen nor onBoard is written, so callers must check the result before
    // using them.
    if (!camera) return false;
    const engine::Vec2 ui = ReferenceWorldToScreen(world, point);
    // The hit test below needs current rectangles, so pending layout changes are applied first.
    world.GetUI().LayoutIfChanged();
    if (onBoard) *onBoard = false;
    if (world.GetUI().TakesPressAt(ui)) {
        screen = ui;
        return true;
    }
    if (onBoard) *onBoard = true;
    const engine::Vec3 s = camera->WorldToScreenPoint({point.x, point.y, 0});
    screen = {s.x, s.y};
    return true;
}

// The tighter axis sets the scale. A 9 x 16 region in a free area of 1074 x 1250 pixels allows
// 119.3 by width but 78.125 by height, so 78.125 wins; with a viewport 1920 high the half height
// becomes 1920 / 156.25 = 12.288.
BoardFraming::Frame BoardFraming::Fit(const engine::Bounds2D& region, const engine::ViewRect& available,
                                      const engine::ViewRect& viewport) {
    const engine::Vec2 size = region.Size();
    const float width = std::max({size.x, kMinRegionWidth, 1e-3f});
    const float height = std::max(size.y, 1e-3f);
    Frame f;
    f.pixelsPerUnit = std::max(1e-3f, std::min(available.w / width, available.h / height));
    f.halfHeight = viewport.h / (2 * f.pixelsPerUnit);
    // The region's centre goes to the centre of the free area, wherever that sits in the viewport.
    const engine::Vec2 centre = region.Center();
    // The camera moves opposite to the offset. If the free area's centre lies 45 pixels above the
    // viewport's, at 78.125 pixels per unit the camera sits 0.576 units below the region's centre,
    // which lifts the region on screen.
    const float offX = available.x + available.w * 0.5f - (viewport.x + viewport.w * 0.5f);
    const float offY = available.y + available.h * 0.5f - (viewport.y + viewport.h * 0.5f);
    f.position = {centre.x - offX / f.pixelsPerUnit, centre.y - offY / f.pixelsPerUnit};
    return f;
}

engine::Bounds2D BoardFraming::BoardBounds(nGameComponent::nLevel::Level& level) const {
    // Starts inverted so the first real point replaces both corners; starting from zero would pull
    // the world origin into the board.
    engine::Bounds2D b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    bool any = false;
    for (const auto& weak : level.bars) {
        const nGameComponent::nBar::Bar* bar = weak.Get();
        engine::Bounds2D drawn;
        if (!bar || !bar->GetNode()->IsActiveInHierarchy() || !bar->DrawnBounds(drawn)) continue;
        b = Union(b, drawn);
        any = true;
    }
    // A screw is drawn larger than its head and may sit near a bar's end: its whole circle, with room
    // around it, is part of the board.
    for (const auto& weak : level.screws) {
        const nGameComponent::nScrew::Screw* screw = weak.Get();
        const engine::SpriteRenderer* head =
            screw && !screw->renderers.empty() ? screw->renderers.front() : nullptr;
        if (!head || !head->sprite || !screw->GetNode()->IsActiveInHierarchy()) continue;
        // A mirrored head has a negative x scale, so the absolute value keeps the radius positive.
        const float r =
            head->GetDrawSize().x * std::fabs(head->GetNode()->GetLossyScale().x) * 0.5f + kScrewMargin;
        const engine::Vec3 c = screw->GetNode()->GetPosition();
        Grow(b, {c.x - r, c.y - r});
        Grow(b, {c.x + r, c.y + r});
        any = true;
    }
    // With nothing drawn the inverted box must not escape, since its huge negative size would
    // upset Fit. LateUpdate reads the empty box as "measure again".
    return any ? b : engine::Bounds2D{};
}

engine::Bounds2D BoardFraming::RowsBounds() const {
    engine::World& w = const_cast<BoardFraming*>(this)->GetWorld();
    engine::Bounds2D b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    if (auto* queue = nController::BoxesParent::gInstance(w)) {
        const engine::Vec3 p = queue->GetNode()->GetPosition();
        const auto* logic = nController::GameLogic::gInstance(w);
        // The waiting box on the left; with the extra box open both stand one step to the right.
        const bool extra = logic && logic->isExtraBoxUsed;
        const float left =
            p.x + (extra ? -nController::BoxesParent::extraPos : nController::BoxesParent::preparePos);
        const float right = p.x + (extra ? nController::BoxesParent::extraPos : 0);
        Grow(b, {left - kBoxHalfWidth, p.y - kBoxBelow});
        Grow(b, {right + kBoxHalfWidth, p.y + kBoxAbove});
    }
    if (auto* row = nController::HoleSlotParent::gInstance(w)) {
        const engine::Vec3 p = row->GetNode()->GetPosition();
        // Read from the live slot count, so an added slot widens the region on the next pass and
        // the camera eases out to it.
        const float half =
            static_cast<float>(row->SlotCount()) * nController::HoleSlotParent::kSpacing * 0.5f;
        Grow(b, {p.x - half - kTrayEnd, p.y - kTrayHalfHeight});
        Grow(b, {p.x + half + kTrayEnd, p.y + kTrayHalfHeight});
    }
    // Still inverted means neither row exists yet.
    return b.min.x <= b.max.x ? b : engine::Bounds2D{};
}

void BoardFraming::LateUpdate() {
    engine::World& w = GetWorld();
    auto* camera = GetComponent<engine::Camera>();
    nGameComponent::nLevel::Level* level = nGameComponent::nLevel::Level::gInstance(w);
    if (!camera || !level) return;
    // Measured once per level, but repeated while the cached board has no width, so a level whose
    // parts are not active yet is picked up on a later frame.
    if (_level.Get() != level || _board.Size().x <= 0) {
        // The board as authored, before anything moves: falling bars never pull the frame after them.
        _level = level;
        _board = BoardBounds(*level);
        _framed = false;
    }
    const engine::Bounds2D rows = RowsBounds();
    engine::Bounds2D region = Union(rows, _board);
    // With neither board nor rows there is nothing to frame, so the camera and the last region
    // stay as they were.
    if (_board.Size().x <= 0 && rows.Size().x <= 0) return;
    region.min = region.min - engine::Vec2{kMargin, kMargin};
    region.max = region.max + engine::Vec2{kMargin, kMargin};
    _region = region;

    const engine::ViewRect& vp = w.GetScreen().viewport;
    const float s = w.GetUI().GetScaleFactor();
    const UIIngame* hud = UIIngame::Instance(w);
    const bool caption = hud && hud->txtTutorial && hud->txtTutorial->GetNode()->IsActiveInHierarchy();
    // The reserved strips are in reference pixels and the UI scale factor turns them into screen
    // pixels. At scale 1 the bottom strip is 380, or 550 while the caption shows.
    const float bottom = (kBottomReserved + (caption ? kCaptionStrip : 0)) * s;
    const float top = kTopReserved * s;
    const float side = 3 * s;
    const engine::ViewRect available{vp.x + side, vp.y + bottom, std::max(1.0f, vp.w - 2 * side),
                                     std::max(1.0f, vp.h - top - bottom)};
    const Frame target = Fit(region, available, vp);

    // Fit alone decides the size, so the camera's own minimum width is cleared.
    camera->minVisibleWidth = 0;
    // The stored size starts at -1, so the first pass also counts as a resize.
    const bool resized = vp.w != _lastViewW || vp.h != _lastViewH;
    _lastViewW = vp.w;
    _lastViewH = vp.h;
    engine::Vec3 pos = GetNode()->GetPosition();
    if (!_framed || resized) {
        _framed = true;
        camera->orthographicSize = target.halfHeight;
        GetNode()->SetPosition({target.position.x, target.position.y, pos.z});
        CoverWithBackground(*camera);
        return;
    }
    // The exponential makes easing independent of frame rate: one frame at 60 fps covers about 18%
    // of the remaining distance, and a quarter second covers 1 - e^-3, about 95%, however it is
    // split into frames.
    const float k = 1 - std::exp(-kEaseRate * std::max(0.0f, w.GetTime().GetDeltaTime()));
    // Close enough lands exactly, so a framed board at rest leaves the camera untouched.
    const auto ease = [k](float from, float to) {
        return std::fabs(to - from) < 1e-3f ? to : from + (to - from) * k;
    };
    const float half = ease(camera->orthographicSize, target.halfHeight);
    const engine::Vec3 next{ease(pos.x, target.position.x), ease(pos.y, target.position.y), pos.z};
    if (half != camera->orthographicSize) camera->orthographicSize = half;
    if (next.x != pos.x || next.y != pos.y) GetNode()->SetPosition(next);
    CoverWithBackground(*camera);
}

void BoardFraming::CoverWithBackground(const engine::Camera& camera) {
    engine::Node* bg = background.Get();
    if (!bg) return;
    // The authored scale is captured once, with x == 0 meaning not captured yet. Growth multiplies
    // this value and not the current scale, so it cannot build up from frame to frame.
    if (_backgroundScale.x == 0) _backgroundScale = bg->GetLocalScale();
    const engine::Vec3 cam = GetNode()->GetPosition();
    const engine::Vec3 at{cam.x, cam.y, bg->GetPosition().z};
    if (at.x != bg->GetPosition().x || at.y != bg->GetPosition().y) bg->SetPosition(at);
    // Authored to cover the unframed view (16 x 28.44 units); only a wider view needs more.
    const engine::ViewRect& vp = camera.GetViewport();
    const float half = camera.GetVisibleHalfHeight();
    // The larger ratio of the two axes wins and the scale never drops below the authored one. A
    // half height of 16 in a 1080 x 1920 viewport is 9 units of half width, so both 16 / 14.22 and
    // 9 / 8 give about 1.125.
    const float grow = std::max({1.0f, half / 14.22f, vp.h > 0 ? half * vp.w / vp.h / 8.0f : 1.0f});
    const engine::Vec3 scale{_backgroundScale.x * grow, _backgroundScale.y * grow, _backgroundScale.z};
    // Comparing x is enough because x and y grow by the same factor.
    if (scale.x != bg->GetLocalScale().x) bg->SetLocalScale(scale);
}

}  // namespace nGame::nUI
