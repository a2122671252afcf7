#pragma once
// Types a text out behind a fixed prefix, one more character every 0.2 s of real time, and starts over
// before the last character (so the whole text is never shown). Runs while enabled. An empty text
// just shows the prefix; nothing loops without waiting.
#include <string>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Text;
}

namespace lib::zanth::UI::Text {

class AnimateText : public engine::Component {
public:
    std::string prefix;
    std::string textToAnimate;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task Animate();
    engine::Text* _textLabel = nullptr;
    engine::TaskId _animateRoutine = 0;
};

}  // namespace lib::zanth::UI::Text
