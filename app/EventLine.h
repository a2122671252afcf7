#pragma once
// One analytics.jsonl record as one readable line: time, what it is, then its parameters in order.
#include <cstddef>
#include <string>

namespace pinfall {

class EventLine {
public:
    // A record longer than this is not one the game wrote.
    static constexpr size_t kMaxBytes = 1u << 20;
    // Any bytes give one line safe on a terminal: a damaged record reads "(unreadable line) ..." with
    // its start escaped.
    static std::string Describe(const std::string& line);
};

}  // namespace pinfall
