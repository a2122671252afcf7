#pragma once
// Tap scripts: one tap per line, "<game seconds> <world x> <world y>"; blank lines and lines starting
// with '#' are skipped. Read only from a regular file of at most kMaxBytes; every number is read whole
// and must lie in its range.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pinfall {

struct ScriptTap {
    double seconds = 0;
    float x = 0, y = 0;
};

class TapScript {
public:
    static constexpr size_t kMaxBytes = 1u << 20;
    static constexpr double kMaxSeconds = 86400;  // the longest headless run
    static constexpr double kMaxCoordinate = 10000;

    // Taps sorted by time. False with "NAME:LINE: reason" in error.
    static bool Parse(std::string_view text, const std::string& name, std::vector<ScriptTap>& out,
                      std::string& error);
};

// Reads and parses the file at `path`; false with "FILE:LINE: reason" or "FILE: reason" in error.
bool ParseTapScript(const std::string& path, std::vector<ScriptTap>& out, std::string& error);

}  // namespace pinfall
