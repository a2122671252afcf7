/*
 * Splits text at hard breaks first, then fills each line greedily with words, asking the caller's
 * measure for the width of each candidate line.
 */
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

std::vector<std::string> HardLines(const std::string& text) {
    // Starting with one empty line gives empty text one line, and "a\n" two: "a" and "".
    std::vector<std::string> out(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (ch == '\n') out.emplace_back();
        else out.back() += ch;
    }
    return out;
}

}  // namespace

std::vector<std::string> TextLayout::Lines(const std::string& text, float wrapWidth,
                                           const std::function<float(const std::string&)>& measure) {
    std::vector<std::string> out;
    for (const std::string& hard : HardLines(text)) {
        if (wrapWidth <= 0 || hard.empty() || measure(hard) <= wrapWidth) {
            out.push_back(hard);
            continue;
        }
        std::string line;
        size_t pos = 0;
        while (pos < hard.size()) {
            size_t end = hard.find(' ', pos);
            if (end == std::string::npos) end = hard.size();
            const std::string word = hard.substr(pos, end - pos);
            pos = end + 1;
            if (line.empty()) {
                // The first word is taken unmeasured, which is how an overlong word keeps a line
                // to itself. With one unit per character and a width of 5, "aa bb cc" gives "aa
                // bb" and "cc".
                line = word;
            } else if (measure(line + " " + word) <= wrapWidth) {
                line += " " + word;
            } else {
                out.push_back(line);
                line = word;
            }
        }
        out.push_back(line);
    }
    return out;
}

}  // namespace engine
