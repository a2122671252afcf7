#pragma once
// The three boosters. The numbers index the booster arrays of the buttons and popups.
namespace nGame {

enum class TypeBooster : int { Drill = 0, Hammer = 1, ExtraBox = 2 };
inline constexpr int kBoosterCount = 3;

}  // namespace nGame
