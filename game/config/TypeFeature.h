#pragma once
// The screw kinds a level introduces with a popup (bomb screws have none).
namespace nGame {

enum class TypeFeature : int { Screw = 0, Rope = 1, Ice = 2, Shutter = 3 };

inline constexpr int kFeatureCount = 4;

}  // namespace nGame
