#pragma once
// Small helpers of the game's own.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/UtcClock.h"

namespace engine {
class Logger;
}

namespace nGame::nUtility {

class Utility {
public:
    // Suffix k stands for 1000^(k+1): K, M, B, T, then aa ... az.
    static const std::array<std::string_view, 30>& Format();

    // A number in a few characters: below 1000 the whole number (999.4 -> "999", 999.5 -> "1000");
    // above, the first suffix that brings it under 1000, with one decimal below 100 and none from 100
    // on (1234 -> "1.2K", 123456 -> "123K", 999999 -> "1000K", 1.5e15 -> "1.5aa"). Rounding is to
    // the nearest, ties to even; the decimal point is always '.'.
    static std::string Convert(double input);

    // The moment as stored text: "MM/dd/yyyy HH:mm:ss" in UTC, the same on every device and locale.
    static std::string UtcText(engine::UtcClock::TimePoint moment);
    // Reads UtcText's format back as whole seconds since 1970 (any year 1..9999 fits); nullopt for
    // anything else (also an impossible date or time).
    static std::optional<long long> ParseUtcText(std::string_view text);
    // Whole seconds from the stored moment until now, rounded half to even; negative when the clock
    // went back. Empty text is 0; so is unreadable text, which is logged as a warning when log is set.
    static int Offline(const std::string& dateTime, engine::UtcClock::TimePoint now,
                       engine::Logger* log = nullptr);
    // Countdown text: MM:SS under an hour, HH:MM:SS under a day, DD:HH:MM:SS from a day on. Each part
    // has at least two digits; a negative part carries its own minus sign (-90 gives "-01:-30").
    static std::string ConvertTime2(int second);
};

}  // namespace nGame::nUtility
