/*
 * Turns tap script text into taps sorted by time. ParseTapScript loads a file up to a size limit
 * and passes it to TapScript::Parse, which checks each line and hands over its taps only when all
 * lines are good.
 */
#include "app/TapScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CharConv.h"
#include "engine/io/FileBytes.h"
#include "engine/log/MessageText.h"

namespace pinfall {

namespace {

// The next white-space separated field, or empty at the end of the line.
std::string_view NextField(std::string_view& rest) {
    // Cuts the field off the front of `rest`, so repeated calls walk along the line. Counting '\r'
    // as space lets files with Windows line ends parse.
    const auto start = rest.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    const auto end = std::min(rest.find_first_of(" \t\r"), rest.size());
    const std::string_view field = rest.substr(0, end);
    rest.remove_prefix(end);
    return field;
}

// The whole field must be a number in [lo, hi]. `out` may already hold the value when the range
// check refuses it.
bool Number(std::string_view field, double lo, double hi, double& out) {
    const auto r = std::from_chars(field.data(), field.data() + field.size(), out);
    return !field.empty() && r.ec == std::errc() && r.ptr == field.data() + field.size() &&
           std::isfinite(out) && out >= lo && out <= hi;
}

}  // namespace

bool TapScript::Parse(std::string_view text, const std::string& name, std::vector<ScriptTap>& out,
                      std::string& error) {
    std::vector<ScriptTap> taps;
    size_t n = 0;
    while (!text.empty()) {
        const auto eol = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, eol);
        // The min covers a last line without a newline.
        text.remove_prefix(std::min(eol + 1, text.size()));
        ++n;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') continue;
        std::string_view rest = line;
        // A braced list is evaluated left to right, so the three calls take the fields in order.
        const std::string_view fields[] = {NextField(rest), NextField(rest), NextField(rest)};
        double t = 0, x = 0, y = 0;
        // The fourth NextField must come back empty, which refuses a line with extra fields.
        const bool ok = Number(fields[0], 0, kMaxSeconds, t) &&
                        Number(fields[1], -kMaxCoordinate, kMaxCoordinate, x) &&
                        Number(fields[2], -kMaxCoordinate, kMaxCoordinate, y) && NextField(rest).empty();
        if (!ok) {
            error = name + ":" + std::to_string(n) +
                    ": expected '<game seconds 0..86400> <world x> <world y>' (|x|, |y| up to 10000), got " +
                    engine::MessageText::Quote(line);
            return false;
        }
        taps.push_back({t, static_cast<float>(x), static_cast<float>(y)});
    }
    // Stable, so taps at the same time keep their order in the script. Only the new taps are
    // sorted; they go after whatever `out` already holds.
    std::stable_sort(taps.begin(), taps.end(), [](auto& a, auto& b) { return a.seconds < b.seconds; });
    out.insert(out.end(), taps.begin(), taps.end());
    return true;
}

bool ParseTapScript(const std::string& path, std::vector<ScriptTap>& out, std::string& error) {
    std::string text, why;
    if (!engine::FileBytes::Read(path, TapScript::kMaxBytes, text, why)) {
        error = path + ": " + why;
        return false;
    }
    return TapScript::Parse(text, path, out, error);
}

}  // namespace pinfall
