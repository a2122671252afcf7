#include "engine/log/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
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

void Logger::Log(std::string_view message) { Write(LogLevel::Log, message); }
void Logger::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Logger::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Logger::Alert(std::string_view message) {
    Write(LogLevel::Error, message);
    if (_console) return;  // the console sink has just shown it
    const std::string line = "pinfall: " + MessageText::Clean(message);
    if (_alertSink) _alertSink(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

void Logger::SetStampSource(std::function<LogStamp()> source) { _stampSource = std::move(source); }

void Logger::EnableConsole(bool verbose) {
    _verbose = verbose;
    if (!_console) {
        // Our own logger object, never registered globally, so several worlds can coexist.
        auto sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
        _console = std::make_shared<spdlog::logger>("pinfall-console", sink);
        _console->set_pattern("%v");
    }
}

bool Logger::OpenFile(const std::string& path) {
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(path, true);
        _file = std::make_shared<spdlog::logger>("pinfall-file", sink);
        _file->set_pattern("%v");
        _file->flush_on(spdlog::level::trace);
        return true;
    } catch (const spdlog::spdlog_ex&) {
        _file.reset();
        return false;
    }
}

void Logger::CloseFile() {
    if (_file) _file->flush();
    _file.reset();
}

void Logger::EnableCapture(bool on) { _capture = on; }

std::vector<std::string> Logger::CapturedMessages() const {
    std::vector<std::string> out;
    out.reserve(_captured.size());
    for (const auto& l : _captured) out.push_back(l.message);
    return out;
}

int Logger::CountCaptured(std::string_view message) const {
    return static_cast<int>(
        std::count_if(_captured.begin(), _captured.end(), [&](const LogLine& l) { return l.message == message; }));
}

std::string Logger::FormatFileLine(const LogLine& line) {
    char head[64];
    std::snprintf(head, sizeof head, "%.3f\t%ld\t", line.stamp.gameSeconds, line.stamp.frame);
    return std::string(head) + line.message;
}

void Logger::Write(LogLevel level, std::string_view message) {
    LogLine line{level, std::string(message), _stampSource ? _stampSource() : LogStamp{}};
    if (_file) _file->info(FormatFileLine(line));
    if (_console && (_verbose || level != LogLevel::Log)) {
        const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        _console->info(std::string(tag) + line.message);
    }
    if (_capture) _captured.push_back(std::move(line));
}

}  // namespace engine
