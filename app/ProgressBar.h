#pragma once
// Progress of a batch on standard error: a bar redrawn in place on a terminal, one plain line per
// finished item otherwise (logs, CI).
#include <cstddef>
#include <string>

namespace pinfall {

class ProgressBar {
public:
    explicit ProgressBar(size_t total);
    // One more item is done; `line` says how it went.
    void Step(size_t finished, const std::string& line);
    // Ends the bar's line on a terminal.
    void Finish();

private:
    size_t _total;
    bool _terminal;
    bool _drawn = false;
};

}  // namespace pinfall
