/*
 * Turns each record into a stamped line and keeps it in memory whether or not it reaches the file.
 * The file is opened by the first Append and stays open; the first failure ends file output for
 * this recorder.
 */
#include "engine/sdk/sim/JsonlRecorder.h"

#include <ctime>
#include <system_error>

namespace engine::sdk {

JsonlRecorder::JsonlRecorder(std::filesystem::path file, NowFn now, Logger* log)
    : _file(std::move(file)), _now(std::move(now)), _log(log) {}

std::string JsonlRecorder::FormatUtc(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    // Rounds down for times before 1970 too, so millis stays within 0 to 999: ms = -1 gives secs =
    // -1 and millis = 999.
    const std::time_t secs = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    const int millis = static_cast<int>(ms - static_cast<long long>(secs) * 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return buf;
}

void JsonlRecorder::Append(const Json& record) {
    Json line;
    line["time"] = FormatUtc(_now ? _now() : std::chrono::system_clock::now());
    // The ordered JSON type keeps "time" first; a record with its own "time" member replaces the
    // stamp.
    for (auto it = record.begin(); it != record.end(); ++it) line[it.key()] = it.value();
    // Invalid UTF-8 is replaced, where the default handler would throw.
    std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (!_file.empty() && !_failed) {
        if (!_out.is_open()) {
            std::error_code ec;
            if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
            _out.open(_file, std::ios::app | std::ios::binary);
        }
        if (_out) _out << text << '\n' << std::flush;
        // Catches a failed open as well as a failed write.
        if (!_out) {
            _failed = true;
            if (_log)
                _log->UserError("cannot write " + _file.string() +
                                "; SDK records of this run stay in memory");
        }
    }
    _lines.push_back(std::move(text));
}

}  // namespace engine::sdk
