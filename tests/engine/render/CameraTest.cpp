#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace {

using engine::Camera;
using engine::Vec3;

struct ScreenCase {
    int w, h;
    float ortho, minWidth;
    Vec3 camPos;
    // Expected viewport and the world half height actually shown.
    float vpX, vpY, vpW, vpH, halfHeight;
};

class CameraMaths : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CameraMaths, MapsViewportEdgesAndRoundTrips) {
    const ScreenCase c = GetParam();
    engine::WorldConfig cfg;
    cfg.screenWidth = c.w;
    cfg.screenHeight = c.h;
    engine::World world(std::move(cfg));
    auto* cam = world.CreateNode("cam")->AddComponent<Camera>();
    cam->orthographicSize = c.ortho;
    cam->minVisibleWidth = c.minWidth;
    cam->GetNode()->SetPosition(c.camPos);

    const auto& vp = cam->GetViewport();
    EXPECT_NEAR(vp.x, c.vpX, 0.01f);
    EXPECT_NEAR(vp.y, c.vpY, 0.01f);
    EXPECT_NEAR(vp.w, c.vpW, 0.01f);
    EXPECT_NEAR(vp.h, c.vpH, 0.01f);
    EXPECT_NEAR(cam->GetVisibleHalfHeight(), c.halfHeight, 1e-4f);

    // The camera's position is the viewport centre; the viewport's top edge is halfHeight above it.
    const Vec3 centre = cam->WorldToScreenPoint(c.camPos);
    EXPECT_NEAR(centre.x, vp.x + vp.w / 2, 1e-3f);
    EXPECT_NEAR(centre.y, vp.y + vp.h / 2, 1e-3f);
    const Vec3 topLeft = cam->ScreenToWorldPoint({vp.x, vp.y + vp.h, 0});
    EXPECT_NEAR(topLeft.y, c.camPos.y + c.halfHeight, 1e-3f);
    EXPECT_NEAR(topLeft.x, c.camPos.x - c.halfHeight * vp.w / vp.h, 1e-3f);
    if (c.minWidth > 0) {
        EXPECT_GE(c.camPos.x - topLeft.x + 1e-3f, c.minWidth / 2);
    }

    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3.25f, -7.5f, 0}, Vec3{-11, 4, 2}}) {
        const Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        EXPECT_NEAR(back.z, p.z, 1e-3f);
    }
    // The drawing matrix agrees with the point mapping.
    const auto m = cam->GetWorldToScreen().Apply({2, 3});
    const Vec3 s = cam->WorldToScreenPoint({2, 3, 0});
    EXPECT_NEAR(m.x, s.x, 1e-3f);
    EXPECT_NEAR(m.y, s.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraMaths,
    ::testing::Values(
        // Reference portrait: no letterbox, 1920 px show 2 x 10 units.
        ScreenCase{1080, 1920, 10, 0, {0, 0, -10}, 0, 0, 1080, 1920, 10},
        // Landscape window: pillar-boxed to 3:4 in the middle.
        ScreenCase{1920, 1080, 10, 0, {1, 2, -10}, 555, 0, 810, 1080, 10},
        // Taller than 9:20: bars above and below.
        ScreenCase{900, 2400, 8, 0, {0, 0, -10}, 0, 200, 900, 2000, 8},
        // Narrow screen with a board 12 units wide: the shown height grows to keep the width.
        ScreenCase{900, 2000, 10, 12, {0, -1, -10}, 0, 0, 900, 2000, 12 * 0.5f * 2000 / 900.0f},
        // Wide enough already: the minimum changes nothing.
        ScreenCase{1080, 1920, 10, 8, {0, 0, -10}, 0, 0, 1080, 1920, 10}));

TEST(CameraMain, FirstEnabledMainCameraInHierarchyOrder) {
    engine::World world(engine::WorldConfig{});
    EXPECT_EQ(Camera::GetMain(world), nullptr);
    auto* off = world.CreateNode("off")->AddComponent<Camera>();
    off->SetEnabled(false);
    auto* side = world.CreateNode("side")->AddComponent<Camera>();
    side->isMain = false;
    auto* hidden = world.CreateNode("hidden");
    hidden->AddComponent<Camera>();
    hidden->SetActive(false);
    auto* main = world.CreateNode("main")->AddComponent<Camera>();
    world.CreateNode("later")->AddComponent<Camera>();
    EXPECT_EQ(Camera::GetMain(world), main);
}

}  // namespace
