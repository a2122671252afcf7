#pragma once
// Appends one JSON object per line to a file (analytics.jsonl, attribution.jsonl in the data folder),
// each stamped with the UTC time, and keeps the lines in memory for tests. Without a file it only keeps
// them in memory. A file that cannot be written is reported once to the log; the run goes on.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine::sdk {

class JsonlRecorder {
public:
    using Json = nlohmann::ordered_json;
    using NowFn = std::function<std::chrono::system_clock::time_point()>;

    // An empty file: memory only. log may be null.
    JsonlRecorder(std::filesystem::path file, NowFn now, Logger* log);

    // Writes {"time": ..., then the record's own members}.
    void Append(const Json& record);
    const std::vector<std::string>& Lines() const { return _lines; }
    const std::filesystem::path& File() const { return _file; }

    // "2026-01-01T12:00:00.250Z".
    static std::string FormatUtc(std::chrono::system_clock::time_point t);

private:
    std::filesystem::path _file;
    NowFn _now;
    Logger* _log;
    std::ofstream _out;
    bool _failed = false;
    std::vector<std::string> _lines;
};

}  // namespace engine::sdk
