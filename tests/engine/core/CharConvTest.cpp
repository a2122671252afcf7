// The floating-point conversions the page's C++ library lacks, checked against the standard library's.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/CharConv.h"

namespace {

using engine::detail::FromChars;
using engine::detail::ToChars;

// The engine's text for a value; a negative precision asks for the shortest form. The longest text
// these tests need is the largest double in fixed form with 17 decimals, 327 characters, so 400
// are enough. The text has no terminating zero and ends at r.ptr.
template <class T>
std::string Ours(T v, std::chars_format fmt, int precision = -1) {
    char buf[400];
    const auto r = ToChars(buf, buf + sizeof buf, v, fmt, precision);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

// The standard has a separate overload for the shortest form, so a negative precision picks that
// one and isn't passed on.
template <class T>
std::string Standard(T v, std::chars_format fmt, int precision = -1) {
    char buf[400];
    const auto r = precision < 0 ? std::to_chars(buf, buf + sizeof buf, v, fmt)
                                 : std::to_chars(buf, buf + sizeof buf, v, fmt, precision);
    return std::string(buf, r.ptr);
}

// Significant digits of a number's text: from its first to its last non-zero digit.
size_t Digits(const std::string& s) {
    // The exponent is cut off first, so that its digits don't count. "1e+20" and a 1 followed by
    // twenty zeros both give 1, and "-1.25e-04" gives 3.
    const std::string m = s.substr(0, s.find_first_of("eE"));
    const auto first = m.find_first_of("123456789"), last = m.find_last_of("123456789");
    // Zero has no non-zero digit to start from and counts as one digit.
    if (first == std::string::npos) return 1;
    size_t n = 0;
    // Zeros between the two ends count, the decimal point doesn't: "10.02" gives 4.
    for (size_t i = first; i <= last; ++i) n += m[i] != '.';
    return n;
}

// Among the ordinary values are the smallest and the largest positive finite double, and 2^52 + 1,
// a whole number that needs all sixteen of its digits.
const double kDoubles[] = {0.0,
                           1.0,
                           -2.5,
                           0.1,
                           1.0 / 3,
                           123.456,
                           1e20,
                           1e-7,
                           5e-324,
                           1.7976931348623157e308,
                           6.02214076e23,
                           -0.000125,
                           4503599627370497.0};
// 123456789 has no exact float and is stored as 123456792, so the shortest text need not show the
// digits written here.
const float kFloats[] = {0.0f,  1.0f,          -2.5f,    0.1f,         1.0f / 3, 123.456f, 1e20f,
                         1e-7f, 3.4028235e38f, 1.4e-45f, 123456789.0f, 0.3f,     -7.75f};

TEST(CharConvTest, ShortestTextsReadBackAsTheSameValueWithTheStandardsDigits) {
    for (double v : kDoubles) {
        for (auto fmt :
             {std::chars_format::general, std::chars_format::scientific, std::chars_format::fixed}) {
            const std::string ours = Ours(v, fmt);
            double back = 0;
            // The same format is used for reading, because fixed doesn't take an exponent and
            // scientific insists on one.
            std::from_chars(ours.data(), ours.data() + ours.size(), back, fmt);
            EXPECT_EQ(back, v) << ours;
            // The layout may differ from the standard's, so only the number of digits is compared:
            // enough to read back the value, and no more than the standard needs.
            EXPECT_EQ(Digits(ours), Digits(Standard(v, fmt))) << ours << " vs " << Standard(v, fmt);
        }
        EXPECT_EQ(Ours(v, std::chars_format::fixed), Standard(v, std::chars_format::fixed)) << v;
    }
    for (float v : kFloats) {
        // The value stays a float, so the text need only tell it from its float neighbours: 0.1f
        // is "0.1", not the longer text of the same value as a double.
        const std::string ours = Ours(v, std::chars_format::general);
        float back = 0;
        std::from_chars(ours.data(), ours.data() + ours.size(), back);
        EXPECT_EQ(back, v) << ours;
        EXPECT_EQ(Digits(ours), Digits(Standard(v, std::chars_format::general))) << ours;
    }
}

TEST(CharConvTest, FixedAndScientificWithAPrecisionGiveTheStandardsText) {
    for (double v : kDoubles)
        for (int precision : {0, 1, 2, 6, 17}) {
            // Seventeen decimals go past the shortest form and show the stored value: 0.1 becomes
            // 0.10000000000000001. With none, -2.5 is an exact tie, which shows the rounding rule.
            EXPECT_EQ(Ours(v, std::chars_format::fixed, precision),
                      Standard(v, std::chars_format::fixed, precision));
            EXPECT_EQ(Ours(v, std::chars_format::scientific, precision),
                      Standard(v, std::chars_format::scientific, precision));
        }
}

TEST(CharConvTest, ATooSmallBufferIsRefused) {
    // The text would be "123456.00", nine characters for three places.
    char buf[3];
    EXPECT_EQ(ToChars(buf, buf + sizeof buf, 123456.0, std::chars_format::fixed, 2).ec,
              std::errc::value_too_large);
}

TEST(CharConvTest, ReadingAcceptsAndRefusesWhatTheStandardDoes) {
    const char* const inputs[] = {"1.5",  "-2e3x", "0.1",    " 1",     "+1",     "",       "-",
                                  "abc",  "1e999", "-1e999", "1e-400", "0x10",   "-0x1p3", "inf",
                                  "-nan", "7.",    ".5",     "1e",     "3.4e38", "3.5e38", "1e-50"};
    for (const char* in : inputs) {
        const std::string s = in;
        double ours = 42, standard = 42;
        const auto a = FromChars(s.data(), s.data() + s.size(), ours, std::chars_format::general);
        const auto b = std::from_chars(s.data(), s.data() + s.size(), standard);
        EXPECT_EQ(a.ec, b.ec) << "'" << s << "'";
        // The stopping place has to match too: "-2e3x" stops before the x, and "1e" reads the 1
        // and leaves the e.
        EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data()) << "'" << s << "'";
        // NaN is unequal even to itself, so for it only the error code and the stopping place are
        // compared.
        if (a.ec == std::errc() && !std::isnan(standard)) {
            EXPECT_EQ(ours, standard) << "'" << s << "'";
        }
        // Floats are read on their own because their range is smaller: "3.5e38" is a good double
        // but too large for a float.
        float ourFloat = 42, standardFloat = 42;
        const auto c = FromChars(s.data(), s.data() + s.size(), ourFloat, std::chars_format::general);
        const auto d = std::from_chars(s.data(), s.data() + s.size(), standardFloat);
        EXPECT_EQ(c.ec, d.ec) << "float '" << s << "'";
        if (c.ec == std::errc() && !std::isnan(standardFloat)) {
            EXPECT_EQ(ourFloat, standardFloat) << "'" << s << "'";
        }
    }
}

}  // namespace
