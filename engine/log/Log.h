#pragma once
// The debug log. Every line carries the game time and frame of the moment it was written, so a
// headless run's log can be read against the timeline; a capture sink lets tests assert exact lines.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
    // A problem the person running the game must hear about (saved progress refused or not saved):
    // an error line in every sink, and on standard error even when the console sink is off or quiet.
    // The one channel for such messages, so no mode can hide them.
    void Alert(std::string_view message);
    // Where Alert writes when the console would not show the line; standard error when not set.
    void SetAlertSink(std::function<void(std::string_view)> sink) { _alertSink = std::move(sink); }

    // Supplies the stamp of each line; without one every line is stamped 0 / 0.
    void SetStampSource(std::function<LogStamp()> source);

    // Sinks. Console writes warnings and errors (and logs when verbose) to standard error.
    void EnableConsole(bool verbose);
    // "<game seconds with 3 decimals><TAB><frame><TAB><message>" per line. False if the file cannot be opened.
    bool OpenFile(const std::string& path);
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
    std::function<LogStamp()> _stampSource;
    std::function<void(std::string_view)> _alertSink;
    std::shared_ptr<spdlog::logger> _console;
    std::shared_ptr<spdlog::logger> _file;
    bool _verbose = false;
    bool _capture = false;
    std::vector<LogLine> _captured;
};

}  // namespace engine
