#pragma once
// Text drawn in the world (bomb counters and the like): sizes in world units, so it scales and turns
// with its node and the camera.
#include <string>

#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/tween/ColorTarget.h"

namespace engine {

class TextRenderer : public Renderer, public ColorTarget {
public:
    std::string text;
    float fontSize = 0.5f;  // world units
    Color color = Color::White();
    bool outline = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 0.04f;  // world units
    TextAlign alignment = TextAlign::MiddleCenter;
    Vec2 boxSize{0, 0};  // world units the text is laid out in; zero: no wrapping, aligned on the node

    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }

    void Draw(RenderContext& ctx) override;
};

}  // namespace engine
