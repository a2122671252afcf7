/*
 * Maps world units to screen pixels and back for an upright orthographic view, and picks the
 * world's main camera. Each conversion takes one scale, pixels per unit, from the viewport height
 * and the visible half height, then puts the node's position at the viewport's centre. Cameras
 * enter and leave a per-world list of weak references as they are enabled and disabled, and
 * GetMain reads that list.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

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
    // Width wins on narrow screens: with a size of 5, a minimum width of 8 and a 1000 x 2000
    // viewport, the half height becomes 8 * 0.5 * 2000 / 1000 = 8, so exactly 8 units fit across.
    if (minVisibleWidth > 0 && vp.w > 0 && vp.h > 0)
        half = std::max(half, minVisibleWidth * 0.5f * vp.h / vp.w);
    return half;
}

float Camera::GetPixelsPerUnit() const {
    return GetViewport().h / (2.0f * GetVisibleHalfHeight());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const ViewRect& vp = GetViewport();
    const Vec3 c = GetNode()->GetPosition();
    const float ppu = GetPixelsPerUnit();
    return {vp.x + vp.w * 0.5f + (world.x - c.x) * ppu, vp.y + vp.h * 0.5f + (world.y - c.y) * ppu,
            world.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const ViewRect& vp = GetViewport();
    const Vec3 c = GetNode()->GetPosition();
    const float ppu = GetPixelsPerUnit();
    return {c.x + (screen.x - vp.x - vp.w * 0.5f) / ppu, c.y + (screen.y - vp.y - vp.h * 0.5f) / ppu,
            c.z + screen.z};
}

Affine2 Camera::GetWorldToScreen() const {
    const ViewRect& vp = GetViewport();
    const Vec3 c = GetNode()->GetPosition();
    const float ppu = GetPixelsPerUnit();
    // The same x and y mapping as WorldToScreenPoint, with the camera's offset folded into the
    // translation. Change the two together.
    return {ppu, 0, 0, ppu, vp.x + vp.w * 0.5f - c.x * ppu, vp.y + vp.h * 0.5f - c.y * ppu};
}

namespace {

// The world's enabled cameras on active nodes, kept by the cameras themselves.
struct EnabledCameras {
    std::vector<Weak<Camera>> list;
};

// Sibling indices from the root down: depth-first order is their lexicographic order.
std::vector<int> HierarchyPath(const Node* n) {
    std::vector<int> path;
    for (; n; n = n->GetParent()) path.push_back(n->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

void Camera::OnEnable() {
    GetWorld().Slot<EnabledCameras>().list.emplace_back(this);
}

void Camera::OnDisable() {
    // Entries whose camera is gone are swept out here as well.
    std::erase_if(GetWorld().Slot<EnabledCameras>().list,
                  [this](const Weak<Camera>& w) { return !w || w.Get() == this; });
}

Camera* Camera::GetMain(World& world) {
    // The cameras keep the list of enabled ones, so no search of the tree is needed.
    Camera* best = nullptr;
    std::vector<int> bestPath;
    const EnabledCameras* cameras = world.FindSlot<EnabledCameras>();
    if (!cameras) return nullptr;
    for (const auto& w : cameras->list) {
        Camera* c = w.Get();
        if (!c || !c->isMain || !c->IsEnabled() || !c->GetNode() || !c->GetNode()->IsActiveInHierarchy())
            continue;
        if (!best) {
            best = c;
            continue;
        }
        // Paths are built only once a second candidate turns up, so a single main camera costs no
        // walk up the tree.
        if (bestPath.empty()) bestPath = HierarchyPath(best->GetNode());
        std::vector<int> path = HierarchyPath(c->GetNode());
        // A parent sorts before its children and {0, 2} before {1}, whatever order the cameras
        // were enabled in.
        if (path < bestPath) {
            best = c;
            bestPath = std::move(path);
        }
    }
    return best;
}

}  // namespace engine
