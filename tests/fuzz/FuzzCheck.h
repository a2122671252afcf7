#pragma once
// A property every input must keep; a broken one stops the fuzzer like a crash would.
#include <cstdio>
#include <cstdlib>
#include <string_view>

inline void FuzzCheck(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

// Text printed for a person: no control byte but a newline where allowed.
inline bool Printable(std::string_view s, bool newlines = false) {
    for (unsigned char c : s)
        if ((c < 0x20 && !(newlines && c == '\n')) || c == 0x7F) return false;
    return true;
}
