/*
 * Rewrites text so that control bytes and malformed UTF-8 show up as visible escapes. Quote,
 * Escape and Clean all go through EscapeCut and differ in the quotes, the limit and the treatment
 * of newlines. EscapeCut asks Utf8Length which bytes from 0x80 up may pass unchanged.
 */
#include "engine/log/MessageText.h"

#include <cstdio>

namespace engine {

namespace {

// Length of a well-formed UTF-8 sequence starting at s[i] (not overlong, no surrogates), or 0.
size_t Utf8Length(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t n = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms.
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4;
    else
        return 0;
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    // The second byte has tighter limits after four lead bytes: E0 and F0 exclude overlong forms,
    // ED excludes surrogates, and F4 excludes values above U+10FFFF.
    if (c == 0xE0 && b(i + 1) < 0xA0) return 0;
    if (c == 0xED && b(i + 1) > 0x9F) return 0;
    if (c == 0xF0 && b(i + 1) < 0x90) return 0;
    if (c == 0xF4 && b(i + 1) > 0x8F) return 0;
    return n;
}

std::string EscapeCut(std::string_view input, size_t maxBytes, bool keepNewlines) {
    std::string out;
    size_t i = 0;
    // The limit counts input bytes, not output. A sequence that starts before it is copied whole:
    // with limit 80, three bytes starting at 79 end at 82.
    while (i < input.size() && i < maxBytes) {
        const unsigned char c = static_cast<unsigned char>(input[i]);
        if (c == '\n' && keepNewlines) {
            out += '\n';
            ++i;
        } else if (c == '\t') {
            out += "\\t";
            ++i;
        } else if (c == '\n') {
            out += "\\n";
            ++i;
        } else if (c == '\r') {
            out += "\\r";
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (const size_t n = Utf8Length(input, i)) {
            out.append(input.substr(i, n));
            i += n;
        } else {
            // Only one byte is consumed, so a valid character right after a broken one is still
            // kept.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
            ++i;
        }
    }
    // 100 plain bytes with limit 80 end in "... (20 more bytes)".
    if (i < input.size()) out += "... (" + std::to_string(input.size() - i) + " more bytes)";
    return out;
}

}  // namespace

std::string MessageText::Quote(std::string_view input, size_t maxBytes) {
    return "\"" + EscapeCut(input, maxBytes, false) + "\"";
}

std::string MessageText::Escape(std::string_view input, size_t maxBytes) {
    return EscapeCut(input, maxBytes, false);
}

std::string MessageText::Clean(std::string_view message, bool keepNewlines) {
    return EscapeCut(message, kMessageBytes, keepNewlines);
}

}  // namespace engine
