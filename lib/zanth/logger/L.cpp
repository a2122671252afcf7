#include "lib/zanth/logger/L.h"

#include <string>

namespace lib::zanth::nLogger {

void L::Log(std::string_view message) {
    if (!EnableLog || !_log) return;
    std::string line;
    line.reserve(message.size() + 21);
    line.append("<color=green>").append(message).append("</color>");
    _log->Log(line);
}

void L::SetLogger(engine::Logger* log) {
    _log = log;
}

}  // namespace lib::zanth::nLogger
