/*
 * Gives each bar colour and the screws a physics layer number and turns it into a one-bit mask, so
 * a cast can look for bars alone or screws alone.
 */
#pragma once
// Physics layers of the board: one per bar colour (9..18) and one for screws (20), with their masks.
#include <cstdint>

namespace nGame::nConfig {

struct LayerMaskManager {
    static constexpr int BAR0_LAYER = 9;
    static constexpr int BAR1_LAYER = 10;
    static constexpr int BAR2_LAYER = 11;
    static constexpr int BAR3_LAYER = 12;
    static constexpr int BAR4_LAYER = 13;
    static constexpr int BAR5_LAYER = 14;
    static constexpr int BAR6_LAYER = 15;
    static constexpr int BAR7_LAYER = 16;
    static constexpr int BAR8_LAYER = 17;
    static constexpr int BAR9_LAYER = 18;
    static constexpr int SCREW_LAYER = 20;

    // A mask is the bit at the layer's number: layer 9 gives 1 << 9 = 0x200, layer 18 gives
    // 0x40000.
    static constexpr uint32_t BAR0_LAYER_MASK = 1u << BAR0_LAYER;
    static constexpr uint32_t BAR1_LAYER_MASK = 1u << BAR1_LAYER;
    static constexpr uint32_t BAR2_LAYER_MASK = 1u << BAR2_LAYER;
    static constexpr uint32_t BAR3_LAYER_MASK = 1u << BAR3_LAYER;
    static constexpr uint32_t BAR4_LAYER_MASK = 1u << BAR4_LAYER;
    static constexpr uint32_t BAR5_LAYER_MASK = 1u << BAR5_LAYER;
    static constexpr uint32_t BAR6_LAYER_MASK = 1u << BAR6_LAYER;
    static constexpr uint32_t BAR7_LAYER_MASK = 1u << BAR7_LAYER;
    static constexpr uint32_t BAR8_LAYER_MASK = 1u << BAR8_LAYER;
    static constexpr uint32_t BAR9_LAYER_MASK = 1u << BAR9_LAYER;
    // Bits 9 to 18 set: 0x80000 - 0x200 = 0x7FE00. The assert below stops the build if a bar layer
    // is moved or added to the list without this literal following.
    static constexpr uint32_t ALLBAR_LAYER_MASK = 0x7FE00;
    static constexpr uint32_t SCREW_LAYER_MASK = 1u << SCREW_LAYER;
    static_assert(ALLBAR_LAYER_MASK ==
                  (BAR0_LAYER_MASK | BAR1_LAYER_MASK | BAR2_LAYER_MASK | BAR3_LAYER_MASK | BAR4_LAYER_MASK |
                   BAR5_LAYER_MASK | BAR6_LAYER_MASK | BAR7_LAYER_MASK | BAR8_LAYER_MASK | BAR9_LAYER_MASK));
    static_assert(SCREW_LAYER_MASK == 0x100000);
};

}  // namespace nGame::nConfig
