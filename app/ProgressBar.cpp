/*
 * Writes batch progress to standard error, so standard output stays free for results; Step also
 * remembers whether Finish has a bar line to close.
 */
#include "app/ProgressBar.h"

#include <unistd.h>

#include <iostream>

namespace pinfall {

ProgressBar::ProgressBar(size_t total) : _total(total), _terminal(isatty(STDERR_FILENO) == 1) {}

void ProgressBar::Step(size_t finished, const std::string& line) {
    const std::string count = std::to_string(finished) + "/" + std::to_string(_total);
    if (!_terminal) {
        std::cerr << "[" << count << "] " << line << "\n";
        return;
    }
    constexpr size_t kWidth = 30;
    // With 7 of 20 finished, 7 * 30 / 20 gives 10 filled cells; an empty batch shows a full bar
    // instead of dividing by zero.
    const size_t filled = _total == 0 ? kWidth : finished * kWidth / _total;
    std::cerr << "\r\033[K[" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] " << count
              << "  " << line << std::flush;
    _drawn = true;
}

void ProgressBar::Finish() {
    if (_drawn) std::cerr << "\n";
    _drawn = false;
}

}  // namespace pinfall
