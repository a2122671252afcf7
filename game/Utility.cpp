#include "game/Utility.h"

#include <charconv>
#include <cmath>

namespace nGame {

namespace {

// Ties to even, whatever rounding mode the process is in at the time.
double RoundHalfEven(double v) {
    const double down = std::floor(v);
    const double diff = v - down;
    if (diff < 0.5) return down;
    if (diff > 0.5) return down + 1.0;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

std::string Fixed(double v, int decimals) {
    if (v == 0.0) v = 0.0;  // no "-0"
    char buf[400];          // room for the widest double in fixed notation
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s(buf, r.ptr);
    if (decimals > 0 && s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

// The fewest digits that read back as v, never in exponent form.
std::string Shortest(double v) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

}  // namespace

const std::array<std::string_view, 30>& Utility::Format() {
    static const std::array<std::string_view, 30> format{
        "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak",
        "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az"};
    return format;
}

std::string Utility::Convert(double input) {
    if (input < 1000) return Fixed(RoundHalfEven(input), 0);
    double a = input;
    for (size_t k = 0; k < Format().size(); ++k) {
        a = input / std::pow(1000.0, static_cast<double>(k + 1));
        if (a < 1000) {
            const std::string digits =
                a < 100 ? Fixed(RoundHalfEven(a * 10.0) / 10.0, 1) : Fixed(RoundHalfEven(a), 0);
            return digits + std::string(Format()[k]);
        }
    }
    return Shortest(a);
}

}  // namespace nGame
