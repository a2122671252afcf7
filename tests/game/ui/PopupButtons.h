#pragma once
// Where a tap script presses the win and lose popups' buttons in a headless run (1080 x 1920), in world
// units; docs/popup-buttons.md lists the same points.
#include "engine/core/Math.h"

namespace pinfall::test::buttons {

// Win popup up to the win of level 14: CONTINUE alone.
constexpr engine::Vec2 kContinueAlone{0, -5.67f};
// From the win of level 15 (with the meter): the 10-coin claim and the video claim side by side.
constexpr engine::Vec2 kContinueBesideVideo{-3.48f, -6.59f};
constexpr engine::Vec2 kVideo{2.96f, -6.59f};
// Lose popup.
constexpr engine::Vec2 kKeepPlaying{0, -3.11f};
constexpr engine::Vec2 kGiveUp{-3.19f, -6.0f};
constexpr engine::Vec2 kRetry{3.19f, -6.0f};
// Out-of-lives popup.
constexpr engine::Vec2 kRefill{0, -2.74f};
constexpr engine::Vec2 kFreeHeart{0, -5.63f};

}  // namespace pinfall::test::buttons
