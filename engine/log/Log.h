#pragma once
// The debug log. Every line carries the game time and frame of the moment it was written, so a
// headless run's log can be read against the timeline; a capture sink lets tests assert exact lines.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace spdlog {
class logger;
}

namespace engine {

enum class LogLevel { Log = 0, Warning = 1, Error = 2 };

struct LogStamp {
    double gameSeconds = 0.0;
    long frame = 0;
};

struct LogLine {
    LogLevel level = LogLevel::Log;
    std::string message;
    LogStamp stamp;
};

class Logger {
public:
    Logger();
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void Log(std::string_view message);
    void Warning(std::string_view message);
    void Error(std::string_view message);
    void Write(LogLevel level, std::string_view message);
    // A problem the player must hear of (saved progress refused or not saved, a broken settings file):
    // an error line of the debug log, and once per message on standard error (as "pinfall: <message>",
    // escaped and cut) whether the console is quiet, verbose or not opened at all. The one channel for
    // such messages, so no mode can hide them.
    void UserError(std::string_view message);
    // Where UserError writes when the console does not show every line; standard error when not set.
    void SetUserErrorSink(std::function<void(std::string_view)> sink) { _userErrorSink = std::move(sink); }

    // Supplies the stamp of each line; without one every line is stamped 0 / 0.
    void SetStampSource(std::function<LogStamp()> source);

    // Sinks. The console (standard error) shows every line when verbose, else only the user errors.
    void EnableConsole(bool verbose);
    // "<game seconds with 3 decimals><TAB><frame><TAB><message>" per line. False if the file cannot be
    // opened.
    bool OpenFile(const std::string& path);
    // The same lines into `path`, which moves to path.1 (path.1 to path.2, ...) when it would pass
    // maxBytes, keeping `files` files in all. False if the file cannot be opened.
    bool OpenRotatingFile(const std::string& path, size_t maxBytes, size_t files);
    void CloseFile();
    // Keeps every line in memory for tests.
    void EnableCapture(bool on);
    const std::vector<LogLine>& Captured() const { return _captured; }
    std::vector<std::string> CapturedMessages() const;
    void ClearCaptured() { _captured.clear(); }

    // Lines seen with this exact message, in capture order (capture must be on).
    int CountCaptured(std::string_view message) const;

    static std::string FormatFileLine(const LogLine& line);

private:
    void Write(LogLevel level, std::string_view message, bool forUser);
    void UseFileLogger(std::shared_ptr<spdlog::logger> file);

    std::function<LogStamp()> _stampSource;
    std::function<void(std::string_view)> _userErrorSink;
    std::shared_ptr<spdlog::logger> _console;
    std::shared_ptr<spdlog::logger> _file;
    bool _verbose = false;
    bool _capture = false;
    std::unordered_set<std::string> _toldUser;
    std::vector<LogLine> _captured;
};

}  // namespace engine
