#pragma once
// Small levels for the blocker and booster tests, and a press on a HUD button through the real UI.
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/controller/GameManager.h"
#include "tests/game/board/BoardLevels.h"
#include "tests/support/GameHarness.h"

namespace pinfall::test {

// The screw record `id` of a level built in code (fails the test when there is none).
inline ScrewRecord& Rec(LevelRecord& level, const std::string& id) {
    for (auto& l : level.layers)
        for (auto& b : l.bars)
            for (auto& s : b.screws)
                if (s.id == id) return s;
    ADD_FAILURE() << "no screw record " << id;
    static ScrewRecord none;
    return none;
}

// Taps the centre of a UI node the way a finger would (down, then up in the next frame).
inline void Press(GameHarness& g, engine::Component* ui) {
    g.World().GetUI().ForceLayout();
    const auto corners = ui->GetNode()->GetComponent<engine::RectTransform>()->GetWorldCorners();
    g.World().GetInput().QueueTap(g.World().GetUI().CanvasToScreen((corners[0] + corners[2]) * 0.5f));
    g.Step(2);
}

// The text the toast shows now ("" when there is no toast).
inline std::string Toast(engine::World& world) {
    auto* gm = nGame::nController::GameManager::Instance(world);
    auto* label = gm && gm->tempText ? gm->tempText->GetComponent<engine::Text>() : nullptr;
    return label ? label->text : "";
}

// Red screws two to a bar on one layer (bars 2 units apart from y 6, screws at x -1.4 and 1.4), all
// for one red box, so every tap on a free screw is a counted move.
inline LevelRecord RedLevel(const std::vector<std::string>& ids, int slots = 5) {
    std::vector<std::pair<std::string, eColorType>> screws;
    for (const auto& id : ids) screws.emplace_back(id, eColorType::Red);
    return PairedLevel(slots, {Box(eColorType::Red, static_cast<int>(ids.size()))}, screws);
}

}  // namespace pinfall::test
