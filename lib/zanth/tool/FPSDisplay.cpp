/*
 * Start turns the node into a canvas with one text label. Update then blends each frame's unscaled
 * time into a running average, refits the label to the canvas height and writes the formatted
 * average into it. The average advances even while there is no label.
 */
#include "lib/zanth/tool/FPSDisplay.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"

namespace lib::zanth::Tool {

void FPSDisplay::Start() {
    GetWorld().GetTime().SetTargetFrameRate(60);
    engine::Node* node = GetNode();
    if (!node->GetComponent<engine::RectTransform>()) node->AddComponent<engine::RectTransform>();
    auto* canvas = node->GetComponent<engine::Canvas>();
    if (!canvas) canvas = node->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kCanvasOrder;
    engine::UIBuilder ui(GetWorld());
    _label = ui.CreateText(node, "FrameTime", "", 48, engine::UIRect::Stretch(), engine::Color(1, 1, 0, 1),
                           engine::TextAlign::UpperLeft);
    // The overlay sorts above the game's canvases, so it must not catch taps meant for them.
    _label->raycastTarget = false;
    _label->wrap = false;
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the newest frame time: an average of 0.010 s and a 0.020 s frame
    // give 0.011 s.
    deltaTime += (GetWorld().GetTime().GetUnscaledDeltaTime() - deltaTime) * 0.1f;
    if (!_label) return;
    // Font: a 25th of the screen height, in a strip a 50th high along the top (the text runs below it).
    auto* canvas = GetNode()->GetComponent<engine::Canvas>();
    // Without a canvas, 1920 gives a font of 76.8 and a strip of 38.4.
    const float height = canvas ? canvas->GetSize().y : 1920;
    _label->fontSize = height / 25;
    auto* rt = _label->GetNode()->GetComponent<engine::RectTransform>();
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({0, height / 50});
    rt->SetAnchoredPosition({0, 0});
    _label->text = Format(deltaTime);
}

std::string FPSDisplay::Format(float dt) {
    char buf[64];
    // A zero frame time prints 0 fps instead of dividing by zero; 0.02 prints "20.0 ms (50 fps)".
    std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", dt * 1000.0f, dt > 0 ? 1.0f / dt : 0.0f);
    return buf;
}

}  // namespace lib::zanth::Tool
