#include "app/Events.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/EventLine.h"
#include "app/Paths.h"

namespace pinfall {

namespace fs = std::filesystem;

namespace {

// A record longer than this is not one the game wrote; it is skipped, not held in memory.
constexpr size_t kMaxLineBytes = EventLine::kMaxBytes;

// Whole lines of a file that may still be growing; a line without its newline yet waits for the rest.
// No line is kept beyond kMaxLineBytes: the excess is counted and dropped.
class LineReader {
public:
    explicit LineReader(std::istream& in) : _in(in) {}
    // The next complete line (without its newline). `skipped` is set when the line was too long.
    bool Next(std::string& line, size_t& skipped) {
        char buf[65536];
        for (;;) {
            const auto nl = _partial.find('\n');
            if (nl != std::string::npos) {
                line = _partial.substr(0, nl);
                _partial.erase(0, nl + 1);
                skipped = _dropped > 0 ? _dropped + line.size() : 0;
                _dropped = 0;
                return true;
            }
            if (_partial.size() > kMaxLineBytes) {
                _dropped += _partial.size();
                _partial.clear();
            }
            _in.read(buf, sizeof buf);
            const auto n = _in.gcount();
            if (n <= 0) return false;
            _partial.append(buf, static_cast<size_t>(n));
        }
    }
    bool HasPartial() const { return !_partial.empty() && _dropped == 0; }
    std::string TakePartial() { return std::move(_partial); }

private:
    std::istream& _in;
    std::string _partial;
    size_t _dropped = 0;
};

}  // namespace

int RunEvents(const Options& o) {
    const auto dir = ResolveDataDir(o.dataDir).path;
    const auto file = dir / "analytics.jsonl";
    std::error_code ec;
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
        PrintError(file.string() + " is not a regular file");
        return 2;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in && !o.follow) {
        std::cerr << "pinfall: no analytics events recorded yet (" << file.string() << " does not exist)\n";
        return 0;
    }
    LineReader lines(in);
    for (;;) {
        std::string line;
        size_t skipped = 0;
        while (lines.Next(line, skipped)) {
            if (skipped > 0) {
                std::cout << "(a record of " << skipped << " bytes skipped: longer than any the game writes)"
                          << std::endl;
                continue;
            }
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            std::cout << EventLine::Describe(line) << std::endl;
        }
        if (!o.follow) {
            if (lines.HasPartial()) std::cout << EventLine::Describe(lines.TakePartial()) << std::endl;
            break;
        }
        in.clear();
        if (!in.is_open()) in.open(file, std::ios::binary);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return 0;
}

}  // namespace pinfall
