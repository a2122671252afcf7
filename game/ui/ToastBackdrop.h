#pragma once
// The pill behind the toast text: it copies the toast's scale and its label's alpha every frame, so
// the toast code only has to animate the label (and an invisible toast leaves no pill behind).
#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace nGame::nUI {

class ToastBackdrop : public engine::Component {
public:
    engine::Text* label = nullptr;
    engine::Image* image = nullptr;
    float maxAlpha = 0.85f;
    void LateUpdate() override;
};

}  // namespace nGame::nUI
