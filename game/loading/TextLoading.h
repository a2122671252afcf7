#pragma once
// Animated dots behind the loading label: the authored text with 1, 2, 3, 0, 1, ... full stops, one
// step every 0.3 s while enabled.
#include <string>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Text;
}

namespace nGame::nLoading {

class TextLoading : public engine::Component {
public:
    static constexpr float kStepSeconds = 0.3f;
    engine::Text* textLoading = nullptr;
    std::string strLoading;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task Dots();
    engine::TaskId _cycle = 0;
};

}  // namespace nGame::nLoading
