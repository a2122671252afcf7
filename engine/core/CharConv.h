#pragma once
// <charconv>, and where the C++ library has only its integer conversions (emscripten's), the
// floating-point to_chars and from_chars written over the C library, so the game uses the standard
// names everywhere. The texts they give read back as the same value; their layout may differ.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

// Built everywhere, so the native tests check them against the standard library's own.
namespace engine::detail {

inline std::to_chars_result PrintChars(char* first, char* last, const char* format, int precision, double v) {
    const int n = std::snprintf(nullptr, 0, format, precision, v);
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, v);
    std::memcpy(first, text.data(), static_cast<size_t>(n));
    return {first + n, std::errc()};
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T v, std::chars_format fmt, int precision) {
    const double d = static_cast<double>(v);
    if (precision >= 0) {
        if (fmt == std::chars_format::fixed) return PrintChars(first, last, "%.*f", precision, d);
        if (fmt == std::chars_format::scientific) return PrintChars(first, last, "%.*e", precision, d);
        return PrintChars(first, last, "%.*g", precision, d);
    }
    if (!std::isfinite(d)) return PrintChars(first, last, "%.*g", 1, d);
    // The fewest significant digits that read back as v.
    char digits[64];
    int p = 1;
    for (; p < 17; ++p) {
        std::snprintf(digits, sizeof digits, "%.*e", p - 1, d);
        if (static_cast<T>(std::strtod(digits, nullptr)) == v) break;
    }
    if (fmt == std::chars_format::scientific) return PrintChars(first, last, "%.*e", p - 1, d);
    if (fmt == std::chars_format::fixed) {
        std::snprintf(digits, sizeof digits, "%.*e", p - 1, d);
        const int exponent = std::atoi(std::strchr(digits, 'e') + 1);
        return PrintChars(first, last, "%.*f", std::max(0, p - 1 - exponent), d);
    }
    return PrintChars(first, last, "%.*g", p, d);
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value, std::chars_format fmt) {
    // The standard form only: no leading space or plus sign, no hexadecimal unless asked for.
    const char* body = first != last && *first == '-' ? first + 1 : first;
    const bool hex = last - body > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X');
    if (body == last || *body == '+' || std::isspace(static_cast<unsigned char>(*body)))
        return {first, std::errc::invalid_argument};
    if (hex && fmt != std::chars_format::hex) {  // "0x1p3" is a zero followed by other text
        value = body == first ? T(0) : -T(0);
        return {body + 1, std::errc()};
    }
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double d = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    const T t = static_cast<T>(d);
    if (errno == ERANGE || (std::isfinite(d) && !std::isfinite(t)) || (d != 0 && t == 0))
        return {ptr, std::errc::result_out_of_range};
    value = t;
    return {ptr, std::errc()};
}

}  // namespace engine::detail

#if !defined(__cpp_lib_to_chars)
namespace std {

inline to_chars_result to_chars(char* first, char* last, float v) {
    return engine::detail::ToChars(first, last, v, chars_format::general, -1);
}
inline to_chars_result to_chars(char* first, char* last, double v) {
    return engine::detail::ToChars(first, last, v, chars_format::general, -1);
}
inline to_chars_result to_chars(char* first, char* last, float v, chars_format fmt) {
    return engine::detail::ToChars(first, last, v, fmt, -1);
}
inline to_chars_result to_chars(char* first, char* last, double v, chars_format fmt) {
    return engine::detail::ToChars(first, last, v, fmt, -1);
}
inline to_chars_result to_chars(char* first, char* last, float v, chars_format fmt, int precision) {
    return engine::detail::ToChars(first, last, v, fmt, std::max(0, precision));
}
inline to_chars_result to_chars(char* first, char* last, double v, chars_format fmt, int precision) {
    return engine::detail::ToChars(first, last, v, fmt, std::max(0, precision));
}
inline from_chars_result from_chars(const char* first, const char* last, float& v,
                                    chars_format fmt = chars_format::general) {
    return engine::detail::FromChars(first, last, v, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, double& v,
                                    chars_format fmt = chars_format::general) {
    return engine::detail::FromChars(first, last, v, fmt);
}

}  // namespace std
#endif
