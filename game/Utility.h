#pragma once
// Small helpers of the game's own.
#include <array>
#include <string>
#include <string_view>

namespace nGame {

class Utility {
public:
    // Suffix k stands for 1000^(k+1): K, M, B, T, then aa ... az.
    static const std::array<std::string_view, 30>& Format();

    // A number in a few characters: below 1000 the whole number (999.4 -> "999", 999.5 -> "1000");
    // above, the first suffix that brings it under 1000, with one decimal below 100 and none from 100
    // on (1234 -> "1.2K", 123456 -> "123K", 999999 -> "1000K", 1.5e15 -> "1.5aa"). Rounding is to
    // the nearest, ties to even; the decimal point is always '.'.
    static std::string Convert(double input);
};

}  // namespace nGame
