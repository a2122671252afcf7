#include "engine/render/TextLayout.h"

namespace engine {

namespace {

std::vector<std::string> HardLines(const std::string& text) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (ch == '\n')
            out.emplace_back();
        else
            out.back() += ch;
    }
    return out;
}

// The code point at i and its length in bytes (0 for ASCII bytes and broken sequences).
char32_t PeekCodePoint(const std::string& s, size_t i, size_t& len) {
    const auto b = static_cast<unsigned char>(s[i]);
    len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    if (len == 1 || i + len > s.size()) {
        len = 1;
        return b;
    }
    char32_t cp = b & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Scripts written without spaces: a line may break between any two of their characters.
bool BreaksAnywhere(char32_t cp) {
    return (cp >= 0x3040 && cp <= 0x30FF) ||  // kana
           (cp >= 0x3400 && cp <= 0x9FFF) ||  // ideographs
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Marks that never begin a line (closing brackets, stops, the long vowel mark) or never end one.
bool NoLineStart(char32_t cp) {
    static const char32_t kMarks[] = {
        0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF1A, 0xFF1B, 0x300D, 0x300F, 0xFF09, 0x3011,
        0x30FC, 0x30FB, 0x3005, 0x309D, 0x30FD, 0x3063, 0x30C3, 0x3083, 0x3085, 0x3087, 0x30E3, 0x30E5,
        0x30E7, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x2026,
        0xFF5E, 0x2019, 0x201D, '!',    '?',    '.',    ',',    ':',    ';',    ')',    ']',    '%'};
    for (char32_t m : kMarks)
        if (cp == m) return true;
    return false;
}
bool NoLineEnd(char32_t cp) {
    return cp == 0x300C || cp == 0x300E || cp == 0xFF08 || cp == 0x3010 || cp == '(';
}

struct Token {
    std::string text;
    bool spaceBefore;
};

// The pieces a line may break between: words between spaces, and single characters of the scripts
// written without spaces (with the marks that must stay beside them).
std::vector<Token> Tokens(const std::string& line) {
    std::vector<Token> out;
    bool space = false, glue = false;  // glue: the next character joins the last token
    for (size_t i = 0; i < line.size();) {
        size_t len = 1;
        const char32_t cp = PeekCodePoint(line, i, len);
        const std::string ch = line.substr(i, len);
        i += len;
        if (cp == ' ') {
            space = true;
            glue = false;
            continue;
        }
        const bool anywhere = BreaksAnywhere(cp);
        const bool join = !out.empty() && !space &&
                          (glue || NoLineStart(cp) ||
                           (!anywhere && !BreaksAnywhere(TextLayout::PeekLastCodePoint(out.back().text))));
        if (join)
            out.back().text += ch;
        else
            out.push_back({ch, space && !out.empty()});
        space = false;
        glue = NoLineEnd(cp);
    }
    return out;
}

}  // namespace

char32_t TextLayout::PeekLastCodePoint(const std::string& s) {
    if (s.empty()) return 0;
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    size_t len = 1;
    return PeekCodePoint(s, i, len);
}

std::vector<std::string> TextLayout::Lines(const std::string& text, float wrapWidth,
                                           const std::function<float(const std::string&)>& measure) {
    std::vector<std::string> out;
    for (const std::string& hard : HardLines(text)) {
        if (wrapWidth <= 0 || hard.empty() || measure(hard) <= wrapWidth) {
            out.push_back(hard);
            continue;
        }
        std::string line;
        for (const Token& t : Tokens(hard)) {
            if (line.empty()) {
                line = t.text;
                continue;
            }
            const std::string joined = line + (t.spaceBefore ? " " : "") + t.text;
            if (measure(joined) <= wrapWidth) {
                line = joined;
            } else {
                out.push_back(line);
                line = t.text;
            }
        }
        out.push_back(line);
    }
    return out;
}

}  // namespace engine
