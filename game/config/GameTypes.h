#pragma once
// The board's two authored enumerations (colour id, screw head shape) and where a screw is.
// The names are the ones written in level files; parsing is exact and case-sensitive.
#include <array>
#include <optional>
#include <string_view>

namespace nGame {

enum class eColorType : int {
    Green = 0,
    Cyan = 1,
    Yellow = 2,
    Blue = 3,
    Lilac = 4,
    Red = 5,
    Pink = 6,
    Purple = 7,
    Orange = 8,
    Grey = 9
};
enum class eScrewShape : int { Phillips = 0, Star = 1, Diamond = 2, Triangle = 3 };
enum class eScrewState : int { InBar = 0, InHole = 1, InBox = 2 };

inline constexpr int kColorCount = 10;
inline constexpr int kShapeCount = 4;

inline constexpr std::array<const char*, kColorCount> kColorNames = {
    "Green", "Cyan", "Yellow", "Blue", "Lilac", "Red", "Pink", "Purple", "Orange", "Grey"};
inline constexpr std::array<const char*, kShapeCount> kShapeNames = {"Phillips", "Star", "Diamond",
                                                                     "Triangle"};

// Member name of the value, or "?" for a value outside the enumeration (a corrupt int cast).
inline const char* ToString(eColorType c) {
    const int i = static_cast<int>(c);
    return i >= 0 && i < kColorCount ? kColorNames[static_cast<size_t>(i)] : "?";
}
inline const char* ToString(eScrewShape s) {
    const int i = static_cast<int>(s);
    return i >= 0 && i < kShapeCount ? kShapeNames[static_cast<size_t>(i)] : "?";
}

// The value whose member name is exactly `name`, or nothing.
inline std::optional<eColorType> ParseColor(std::string_view name) {
    for (int i = 0; i < kColorCount; ++i)
        if (name == kColorNames[static_cast<size_t>(i)]) return static_cast<eColorType>(i);
    return std::nullopt;
}
inline std::optional<eScrewShape> ParseShape(std::string_view name) {
    for (int i = 0; i < kShapeCount; ++i)
        if (name == kShapeNames[static_cast<size_t>(i)]) return static_cast<eScrewShape>(i);
    return std::nullopt;
}

}  // namespace nGame
