#pragma once
// An orthographic camera looking down the board's z axis from its node's position. It shows
// 2 x orthographicSize world units of height in the world screen's letterboxed viewport, widened when
// needed so that at least minVisibleWidth units fit across a narrow screen.
#include "engine/core/Affine2.h"
#include "engine/core/Component.h"
#include "engine/core/Screen.h"

namespace engine {

class World;

class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height in world units
    float minVisibleWidth = 0;   // world units that must fit across; 0: no minimum
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    bool isMain = true;

    // Half the height actually shown, after the width minimum.
    float GetVisibleHalfHeight() const;
    float GetPixelsPerUnit() const;
    // Screen pixels (origin bottom-left, y up) with z = distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Affine2 GetWorldToScreen() const;
    const ViewRect& GetViewport() const;

    // The first enabled main camera on an active node, in hierarchy order; null when there is none.
    static Camera* GetMain(World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
