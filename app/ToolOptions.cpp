#include "app/ToolOptions.h"

#include <charconv>

namespace pinfall {

namespace {

bool ParseLevelNumber(const std::string& text, int& out) {
    if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc() && out >= 1;
}

}  // namespace

bool ParseLevelRange(const std::string& text, LevelRange& out, std::string& error) {
    const size_t dash = text.find('-');
    LevelRange r;
    const bool ok = dash == std::string::npos ? ParseLevelNumber(text, r.first) && (r.last = r.first, true)
                                              : ParseLevelNumber(text.substr(0, dash), r.first) &&
                                                    ParseLevelNumber(text.substr(dash + 1), r.last);
    if (!ok) {
        error = "--levels: expected A-B or N with level numbers from 1, got '" + text + "'";
        return false;
    }
    if (r.first > r.last) {
        error = "--levels: " + text + " runs backwards (the first level must not be above the last)";
        return false;
    }
    out = r;
    return true;
}

}  // namespace pinfall
