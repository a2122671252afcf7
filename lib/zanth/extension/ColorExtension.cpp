/*
 * Turns a colour code into a Color. A leading '#' sends the text to the hex parser; anything else
 * is looked up in a table of names. Both paths report failure as Clear, so a caller cannot tell a
 * bad code from a fully transparent black one.
 */
#include "lib/zanth/extension/ColorExtension.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace lib::zanth::Extension {

namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

// Names must be lower case, because only the input is lowered before comparing. Some colours
// appear under two names, such as cyan and aqua.
constexpr std::array<NamedColor, 23> kNames{{
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500},  {"brown", 0xA52A2A},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

// Empty rather than 0 for a bad character, since 0 is a valid digit.
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

float Channel(uint32_t v) {
    return static_cast<float>(v) / 255.0f;
}

std::optional<engine::Color> ParseHex(std::string_view hex) {
    const size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 255, so the 3- and 6-digit forms come out opaque.
    std::array<uint32_t, 4> c{0, 0, 0, 255};
    for (size_t i = 0; i < channels; ++i) {
        if (shortForm) {
            const auto d = HexDigit(hex[i]);
            if (!d) return std::nullopt;
            c[i] = static_cast<uint32_t>(*d * 17);  // #F00 means #FF0000
        } else {
            const auto hi = HexDigit(hex[2 * i]);
            const auto lo = HexDigit(hex[2 * i + 1]);
            if (!hi || !lo) return std::nullopt;
            // Two digits make one byte: "80" is 8 * 16 + 0 = 128, about 0.502 after Channel.
            c[i] = static_cast<uint32_t>(*hi * 16 + *lo);
        }
    }
    return engine::Color{Channel(c[0]), Channel(c[1]), Channel(c[2]), Channel(c[3])};
}

}  // namespace

engine::Color ColorExtension::GetColorFromHex(std::string_view colorCode) {
    // Without the '#', "FF0000" is treated as a name and yields Clear.
    if (!colorCode.empty() && colorCode.front() == '#') {
        return ParseHex(colorCode.substr(1)).value_or(engine::Color::Clear());
    }
    std::string lower(colorCode);
    for (char& ch : lower)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    for (const auto& named : kNames) {
        if (named.name == lower)
            return {Channel(named.rgb >> 16), Channel((named.rgb >> 8) & 0xFF), Channel(named.rgb & 0xFF),
                    1.0f};
    }
    return engine::Color::Clear();
}

}  // namespace lib::zanth::Extension
