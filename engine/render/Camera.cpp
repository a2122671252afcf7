#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {
const Screen kDefaultScreen{};
}

const ViewRect& Camera::GetViewport() const {
    return HasWorld() ? GetWorld().GetScreen().viewport : kDefaultScreen.viewport;
}

float Camera::GetVisibleHalfHeight() const {
    const ViewRect& vp = GetViewport();
    float half = std::max(orthographicSize, 1e-4f);
    if (minVisibleWidth > 0 && vp.w > 0 && vp.h > 0) half = std::max(half, minVisibleWidth * 0.5f * vp.h / vp.w);
    return half;
}

float Camera::GetPixelsPerUnit() const { return GetViewport().h / (2.0f * GetVisibleHalfHeight()); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const ViewRect& vp = GetViewport();
    const Vec3 c = GetNode()->GetPosition();
    const float ppu = GetPixelsPerUnit();
    return {vp.x + vp.w * 0.5f + (world.x - c.x) * ppu, vp.y + vp.h * 0.5f + (world.y - c.y) * ppu, world.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const ViewRect& vp = GetViewport();
    const Vec3 c = GetNode()->GetPosition();
    const float ppu = GetPixelsPerUnit();
    return {c.x + (screen.x - vp.x - vp.w * 0.5f) / ppu, c.y + (screen.y - vp.y - vp.h * 0.5f) / ppu, c.z + screen.z};
}

Affine2 Camera::GetWorldToScreen() const {
    const ViewRect& vp = GetViewport();
    const Vec3 c = GetNode()->GetPosition();
    const float ppu = GetPixelsPerUnit();
    return {ppu, 0, 0, ppu, vp.x + vp.w * 0.5f - c.x * ppu, vp.y + vp.h * 0.5f - c.y * ppu};
}

Camera* Camera::GetMain(World& world) {
    for (Camera* c : world.FindObjectsOfType<Camera>())
        if (c->IsEnabled() && c->isMain) return c;
    return nullptr;
}

}  // namespace engine
