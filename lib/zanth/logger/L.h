#pragma once
// The library's own debug log: green-tagged lines that can be switched off as a whole. Lines go
// to the logger given by SetLogger; without one they are dropped. Main thread only.
#include <string_view>

#include "engine/log/Log.h"

namespace lib::zanth::nLogger {

class L {
public:
    // When false, Log does nothing. True at start.
    static inline bool EnableLog = true;

    // Writes "<color=green>" + message + "</color>" as a log line.
    static void Log(std::string_view message);
    // The logger lines go to; may be null.
    static void SetLogger(engine::Logger* log);

private:
    static inline engine::Logger* _log = nullptr;
};

}  // namespace lib::zanth::nLogger
