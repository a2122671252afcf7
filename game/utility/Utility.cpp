/*
 * Turns times and large numbers into short text, and stored times back into numbers. UtcText and
 * ParseUtcText share one fixed layout, so what one writes for a four-digit year the other reads.
 * Offline builds on the parser to measure the time since a stored moment. The helpers at the top
 * do the rounding and digit work without consulting the locale, which keeps the text the same on
 * every device.
 */
#include "game/utility/Utility.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/CharConv.h"
#include "engine/log/Log.h"
#include "engine/log/MessageText.h"

namespace nGame::nUtility {

namespace {

// Ties to even, whatever rounding mode the process is in at the time.
double RoundHalfEven(double v) {
    // floor keeps diff in 0..1 for negatives too: 2.5 gives 2, 3.5 gives 4, and -2.5 goes down to
    // -3, which is odd, so the result is -2.
    const double down = std::floor(v);
    const double diff = v - down;
    if (diff < 0.5) return down;
    if (diff > 0.5) return down + 1.0;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

std::string Fixed(double v, int decimals) {
    // Negative zero compares equal to 0.0, so this assignment replaces it with the positive one.
    if (v == 0.0) v = 0.0;  // no "-0"
    char buf[400];          // room for the widest double in fixed notation
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s(buf, r.ptr);
    // Drops a lone zero decimal, so 5.0 is written "5" while 1.2 keeps its digit.
    if (decimals > 0 && s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

// The fewest digits that read back as v, never in exponent form.
std::string Shortest(double v) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

// At least two digits, the minus sign before them: 5 -> "05", -1 -> "-01".
std::string D2(int v) {
    // Widened before negating, because the lowest int has no positive counterpart in int.
    const long long a = v < 0 ? -static_cast<long long>(v) : v;
    std::string digits = std::to_string(a);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

// Accepts plain digits only, so a sign or space inside a field fails. The callers ask for at most
// four digits, which cannot overflow out; on failure out may hold a partial value.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::string Utility::UtcText(engine::UtcClock::TimePoint moment) {
    using namespace std::chrono;
    // Rounds down rather than toward zero, so a moment before 1970 still lands on the right day
    // with a time of day that is not negative.
    const auto secs = floor<seconds>(moment);
    const auto day = floor<days>(secs);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> hms{secs - day};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buf;
}

std::optional<long long> Utility::ParseUtcText(std::string_view text) {
    using namespace std::chrono;
    // MM/dd/yyyy HH:mm:ss
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int mo = 0, d = 0, y = 0, h = 0, mi = 0, s = 0;
    if (!ReadDigits(text, 0, 2, mo) || !ReadDigits(text, 3, 2, d) || !ReadDigits(text, 6, 4, y) ||
        !ReadDigits(text, 11, 2, h) || !ReadDigits(text, 14, 2, mi) || !ReadDigits(text, 17, 2, s))
        return std::nullopt;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Digits alone do not make a date: ok() refuses 02/30, and a leap second written as 60 is
    // refused as well.
    if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    // Whole seconds since the epoch: the clock's own nanoseconds cannot hold years far from now.
    const long long secs =
        static_cast<long long>(sys_days{ymd}.time_since_epoch().count()) * 86400 + h * 3600LL + mi * 60LL + s;
    return secs;
}

int Utility::Offline(const std::string& dateTime, engine::UtcClock::TimePoint now, engine::Logger* log) {
    if (dateTime.empty()) return 0;
    const auto then = ParseUtcText(dateTime);
    if (!then) {
        if (log)
            log->Warning("LastActiveTime " + engine::MessageText::Quote(dateTime, 40) +
                         " is not a readable time; counted as 0 seconds");
        return 0;
    }
    const double nowSeconds = std::chrono::duration<double>(now.time_since_epoch()).count();
    const double seconds = nowSeconds - static_cast<double>(*then);
    const double rounded = RoundHalfEven(seconds);
    // The limits are checked before the cast, since converting a double outside int's range is
    // undefined.
    if (rounded >= 2147483647.0) return 2147483647;
    if (rounded <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(rounded);
}

// The parts come from truncating division, so 90061 splits into 1 day, 1 hour, 1 minute and 1
// second: "01:01:01:01".
std::string Utility::ConvertTime2(int second) {
    const int days = second / 86400;
    const int hours = (second % 86400) / 3600;
    const int minutes = (second % 3600) / 60;
    const int seconds = second % 60;
    if (second < 86400 && second % 86400 < 3600) return D2(minutes) + ":" + D2(seconds);
    if (second < 86400) return D2(hours) + ":" + D2(minutes) + ":" + D2(seconds);
    return D2(days) + ":" + D2(hours) + ":" + D2(minutes) + ":" + D2(seconds);
}

// The position sets the power of 1000, so inserting or reordering entries changes the meaning of
// those after it.
const std::array<std::string_view, 30>& Utility::Format() {
    static const std::array<std::string_view, 30> format{
        "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak",
        "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az"};
    return format;
}

std::string Utility::Convert(double input) {
    // Negative numbers also end here and are written whole, without a suffix.
    if (input < 1000) return Fixed(RoundHalfEven(input), 0);
    double a = input;
    for (size_t k = 0; k < Format().size(); ++k) {
        // Divides the original input each time, so rounding errors do not build up from step to
        // step.
        a = input / std::pow(1000.0, static_cast<double>(k + 1));
        // The choice is made before rounding: 99960 gives 99.96, takes the one-decimal branch,
        // rounds to 100.0 and comes out as "100K".
        if (a < 1000) {
            const std::string digits =
                a < 100 ? Fixed(RoundHalfEven(a * 10.0) / 10.0, 1) : Fixed(RoundHalfEven(a), 0);
            return digits + std::string(Format()[k]);
        }
    }
    return Shortest(a);
}

}  // namespace nGame::nUtility
