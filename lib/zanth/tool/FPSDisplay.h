#pragma once
// The frame-time overlay: smoothed milliseconds per frame and frames per second in yellow at the top
// left of the screen, e.g. "16.7 ms (60 fps)". Put it on a root node; it draws on a canvas of its own.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace lib::zanth::Tool {

class FPSDisplay : public engine::Component {
public:
    float deltaTime = 0;  // smoothed frame time, seconds

    static constexpr int kCanvasOrder = 2000;  // above every game canvas
    void Start() override;
    void Update() override;
    // The overlay's text for a smoothed frame time.
    static std::string Format(float deltaTime);

private:
    engine::Text* _label = nullptr;
};

}  // namespace lib::zanth::Tool
