/*
 * Looks up the sprite name of a screw shape in a four-row table that is built once and then only
 * read.
 */
#include "game/component/screw/ScrewShapeConfig.h"

#include <array>

namespace nGame::nGameComponent::nScrew {

namespace {
const std::array<ScrewShapeConfig, 4>& All() {
    // Built on the first call and kept until the program ends, so pointers handed out by GetConfig
    // stay valid.
    static const std::array<ScrewShapeConfig, 4> all{{{eScrewShape::Phillips, "board/pattern_phillips"},
                                                      {eScrewShape::Star, "board/pattern_star"},
                                                      {eScrewShape::Diamond, "board/pattern_diamond"},
                                                      {eScrewShape::Triangle, "board/pattern_triangle"}}};
    return all;
}
}  // namespace

// Builds the table ahead of time; GetConfig would otherwise do so on its first call.
void ScrewShapeConfig::Init() {
    (void)All();
}

// Returns null for a value with no row, so callers must test the result.
const ScrewShapeConfig* ScrewShapeConfig::GetConfig(eScrewShape type) {
    for (const auto& c : All())
        if (c.type == type) return &c;
    return nullptr;
}

}  // namespace nGame::nGameComponent::nScrew
