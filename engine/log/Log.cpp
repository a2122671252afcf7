/*
 * Stamps each message and hands it to a log file, the console and an in-memory capture, whichever
 * are on. The level methods and UserError all end in the three-argument Write, which makes the
 * routing decisions. OpenFile and OpenRotatingFile share one file slot, so opening one replaces
 * the other. Nothing here takes a lock and the spdlog sinks are the single-threaded kind, so a
 * Logger must not be used from two threads at once.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>

#include "engine/log/MessageText.h"

namespace engine {

Logger::Logger() = default;

Logger::~Logger() {
    if (_file) _file->flush();
}

void Logger::Log(std::string_view message) {
    Write(LogLevel::Log, message);
}
void Logger::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Logger::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Logger::SetStampSource(std::function<LogStamp()> source) {
    _stampSource = std::move(source);
}

// May be called again to change verbosity; the console logger is created only the first time.
void Logger::EnableConsole(bool verbose) {
    _verbose = verbose;
    if (!_console) {
        // Our own logger object, never registered globally, so several worlds can coexist.
        auto sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
        _console = std::make_shared<spdlog::logger>("pinfall-console", sink);
        _console->set_pattern("%v");
    }
}

// The true argument truncates an existing file. A failed open also drops the file log that was in
// use before.
bool Logger::OpenFile(const std::string& path) {
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(path, true);
        UseFileLogger(std::make_shared<spdlog::logger>("pinfall-file", sink));
        return true;
    } catch (const spdlog::spdlog_ex&) {
        _file.reset();
        return false;
    }
}

// With files 3 the sink keeps two rotated files beside the current one: path, path.1 and path.2.
// Values 0 and 1 both mean no rotated file.
bool Logger::OpenRotatingFile(const std::string& path, size_t maxBytes, size_t files) {
    try {
        // spdlog counts the rotated files besides the current one.
        auto sink =
            std::make_shared<spdlog::sinks::rotating_file_sink_st>(path, maxBytes, files > 1 ? files - 1 : 0);
        UseFileLogger(std::make_shared<spdlog::logger>("pinfall-file", sink));
        return true;
    } catch (const spdlog::spdlog_ex&) {
        _file.reset();
        return false;
    }
}

void Logger::UseFileLogger(std::shared_ptr<spdlog::logger> file) {
    _file = std::move(file);
    _file->set_pattern("%v");
    // Trace is the lowest level, so every line is flushed as it is written and a crash does not
    // lose the last ones in a buffer.
    _file->flush_on(spdlog::level::trace);
    // The log file is best effort: a full disk or a failed rotation must not print spdlog's own
    // complaints on the player's terminal.
    _file->set_error_handler([](const std::string&) {});
}

void Logger::CloseFile() {
    if (_file) _file->flush();
    _file.reset();
}

// Turning capture off keeps the lines already collected; ClearCaptured removes them.
void Logger::EnableCapture(bool on) {
    _capture = on;
}

std::vector<std::string> Logger::CapturedMessages() const {
    std::vector<std::string> out;
    out.reserve(_captured.size());
    for (const auto& l : _captured) out.push_back(l.message);
    return out;
}

int Logger::CountCaptured(std::string_view message) const {
    return static_cast<int>(std::count_if(_captured.begin(), _captured.end(),
                                          [&](const LogLine& l) { return l.message == message; }));
}

std::string Logger::FormatFileLine(const LogLine& line) {
    char head[64];
    // 12.5 seconds at frame 750 gives "12.500", a tab, "750", a tab, then the message.
    std::snprintf(head, sizeof head, "%.3f\t%ld\t", line.stamp.gameSeconds, line.stamp.frame);
    return std::string(head) + line.message;
}

void Logger::Write(LogLevel level, std::string_view message) {
    Write(level, message, false);
}

void Logger::UserError(std::string_view message) {
    Write(LogLevel::Error, message, true);
}

void Logger::Write(LogLevel level, std::string_view message, bool forUser) {
    // The stamp is taken once, so all sinks show the same moment. The source must not log to this
    // Logger, as that would call it again without end.
    LogLine line{level, std::string(message), _stampSource ? _stampSource() : LogStamp{}};
    // A single string argument is logged as it stands, so braces in a message are not taken as
    // format fields.
    if (_file) _file->info(FormatFileLine(line));
    if (_console && _verbose) {
        const char* tag = level == LogLevel::Error     ? "error: "
                          : level == LogLevel::Warning ? "warning: "
                                                       : "";
        // This branch does not record the message in _toldUser, so a user error shown here can
        // still be told once after verbose is switched off.
        _console->info(std::string(tag) + line.message);
    } else if (forUser && _toldUser.insert(line.message).second) {
        const std::string text = "pinfall: " + MessageText::Clean(line.message);
        if (_userErrorSink)
            _userErrorSink(text);
        else if (_console)
            _console->info(text);
        else
            std::fprintf(stderr, "%s\n", text.c_str());
    }
    // Must stay last, because the move empties line.
    if (_capture) _captured.push_back(std::move(line));
}

}  // namespace engine
