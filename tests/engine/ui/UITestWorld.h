/*
 * Tests give points in canvas units, and Tap and Drag turn them into screen points and step the
 * world so the UI handles them. For drawing, a test hands a RecordingDevice to the UI's Draw and
 * reads its calls, which stay in draw order and pile up until the test clears them. The device has
 * the fixture's default size, so recorded positions and tapped points share one scale.
 */
#pragma once
// A headless world with a canvas and a device that records what the UI draws, shared by the UI tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"

namespace uitest {

// One struct serves the three kinds of call. Members a kind does not set keep their defaults, so
// look at kind before reading the rest.
struct DrawCall {
    std::string kind;  // "sprite", "quad", "text"
    std::string what;  // sprite name or text
    engine::Color color;
    engine::Vec2 corners[4];  // quads only
    engine::Affine2 toScreen;
    engine::SpriteDrawOptions sprite;
    engine::TextStyle style;
    engine::Vec2 box;
};

class RecordingDevice : public engine::RenderDevice {
public:
    std::vector<DrawCall> calls;
    int Width() const override { return 1080; }
    int Height() const override { return 1920; }
    void Clear(engine::Color) override {}
    void SetClip(const engine::ViewRect*) override {}
    void DrawSprite(const engine::Sprite& s, const engine::Affine2& m, engine::Color tint,
                    const engine::SpriteDrawOptions& o) override {
        // The braces fill kind, what and color by position, so the first three members of DrawCall
        // must keep their order.
        DrawCall c{"sprite", s.name, tint};
        c.toScreen = m;
        c.sprite = o;
        calls.push_back(c);
    }
    void DrawText(const std::string& text, const engine::TextStyle& style, const engine::Affine2& m,
                  engine::Vec2 box) override {
        DrawCall c{"text", text, style.color};
        c.toScreen = m;
        c.style = style;
        c.box = box;
        calls.push_back(c);
    }
    // Half an em per byte, one line per "\n".
    engine::Vec2 MeasureText(const std::string& text, const engine::TextStyle& style, float) override {
        // A fixed width per byte makes text positions predictable without a real font: "12" at
        // size 40 is 40 wide, and é counts as two.
        return {static_cast<float>(text.size()) * style.fontSize * 0.5f, style.fontSize};
    }
    void FillRect(const engine::ViewRect&, engine::Color) override {}
    void FillQuad(const engine::Vec2 corners[4], engine::Color col) override {
        DrawCall c{"quad", "", col};
        // The parameter is really a pointer to the caller's array, so the points are copied to
        // outlast the call.
        for (int i = 0; i < 4; ++i) c.corners[i] = corners[i];
        calls.push_back(c);
    }
    void Present() override {}
    // Reports success without writing a file.
    bool SavePng(const std::string&, std::string&) override { return true; }
};

inline engine::WorldConfig Config(int w, int h) {
    engine::WorldConfig cfg;
    cfg.assetsDir = PINFALL_ASSETS_DIR;
    cfg.screenWidth = w;
    cfg.screenHeight = h;
    return cfg;
}

class UIFixture : public ::testing::Test {
protected:
    explicit UIFixture(int w = 1080, int h = 1920)
        : world(Config(w, h)), ui(world), canvas(ui.CreateCanvas("Canvas")) {}

    engine::UISystem& UI() { return world.GetUI(); }
    engine::Node* Root() { return canvas->GetNode(); }
    // A full press and release at canvas points (press in the next frame, release in the one after).
    void Tap(engine::Vec2 at) { Drag(at, at); }
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        // Each point is converted just before it is queued, so the release uses the canvas as the
        // first frame left it. No move is queued between the two.
        world.GetInput().QueuePointerDown(UI().CanvasToScreen(from));
        world.StepFrames(1);
        world.GetInput().QueuePointerUp(UI().CanvasToScreen(to));
        world.StepFrames(1);
    }

    // Members are built in this order: ui needs world, and canvas is made through ui. The canvas
    // pointer is not owned here.
    engine::World world;
    engine::UIBuilder ui;
    engine::Canvas* canvas;
};

inline void ExpectNear(engine::Vec2 a, engine::Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace uitest
