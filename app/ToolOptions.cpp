/*
 * Reads level ranges from the command line and finds level numbers in the assets folder. Both go
 * through ParseLevelNumber, so they accept the same numbers.
 */
#include "app/ToolOptions.h"

#include <algorithm>
#include <charconv>

namespace pinfall {

namespace {

bool ParseLevelNumber(const std::string& text, int& out) {
    // Digits only, so signs and spaces are refused; at most seven of them, so the value always
    // fits an int.
    if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc() && out >= 1;
}

}  // namespace

bool ParseLevelRange(const std::string& text, LevelRange& out, std::string& error) {
    const size_t dash = text.find('-');
    LevelRange r;
    // A single "7" becomes 7-7. "-5" fails on its empty first half, and "1-2-3" on "2-3".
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

std::vector<int> ShippedLevelNumbers(const std::filesystem::path& assetsDir) {
    std::vector<int> out;
    std::error_code ec;
    // With the error code, a missing folder gives an empty list instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(assetsDir / "levels", ec)) {
        const std::string name = e.path().filename().string();
        const std::string prefix = "level ", suffix = ".json";
        if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
            !name.ends_with(suffix))
            continue;
        int n = 0;
        // For "level 12.json" the middle is "12". Rebuilding the name rejects spellings such as
        // "level 007.json", which would otherwise pass as 7.
        if (ParseLevelNumber(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()), n) &&
            name == prefix + std::to_string(n) + suffix)
            out.push_back(n);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace pinfall
