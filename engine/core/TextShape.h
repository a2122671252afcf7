#pragma once
// Fixed-shape texts (ids, keys) checked character by character: a compiled std::regex costs a process
// a tenth of a millisecond at its start, and these checks run at every start.
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace engine {

struct CharRun {
    bool (*allowed)(char);
    size_t count;
};

// True when `s` is exactly the runs one after another: `count` characters each, all `allowed`.
inline bool MatchesRuns(std::string_view s, std::initializer_list<CharRun> runs) {
    size_t at = 0;
    for (const CharRun& run : runs) {
        if (s.size() - at < run.count) return false;
        for (size_t i = 0; i < run.count; ++i)
            if (!run.allowed(s[at + i])) return false;
        at += run.count;
    }
    return at == s.size();
}

inline bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}
inline bool IsHexChar(char c) {
    return IsDigitChar(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
inline bool IsDashChar(char c) {
    return c == '-';
}

// 8-4-4-4-12 hexadecimal digits, either case.
inline bool IsUuidText(std::string_view s) {
    return MatchesRuns(s, {{IsHexChar, 8},
                           {IsDashChar, 1},
                           {IsHexChar, 4},
                           {IsDashChar, 1},
                           {IsHexChar, 4},
                           {IsDashChar, 1},
                           {IsHexChar, 4},
                           {IsDashChar, 1},
                           {IsHexChar, 12}});
}

}  // namespace engine
