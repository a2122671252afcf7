#include "game/component/screw/ScrewShapeConfig.h"

#include <optional>

namespace nGame::nGameComponent::nScrew {

namespace {
std::optional<std::vector<ScrewShapeConfig>> gAll;
}

void ScrewShapeConfig::Init() {
    if (gAll) return;
    gAll = std::vector<ScrewShapeConfig>{{eScrewShape::Phillips, "board/pattern_phillips"},
                                         {eScrewShape::Star, "board/pattern_star"},
                                         {eScrewShape::Diamond, "board/pattern_diamond"},
                                         {eScrewShape::Triangle, "board/pattern_triangle"}};
}

const ScrewShapeConfig* ScrewShapeConfig::GetConfig(eScrewShape type) {
    Init();
    for (const auto& c : *gAll)
        if (c.type == type) return &c;
    return nullptr;
}

}  // namespace nGame::nGameComponent::nScrew
