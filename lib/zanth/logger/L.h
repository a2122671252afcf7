#pragma once
// The library's own debug log: green-tagged lines that can be switched off as a whole, per world. Lines
// go to the logger given by SetLogger; without one they are dropped. Main thread of the world only.
#include <string_view>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace lib::zanth::nLogger {

class L {
public:
    // The world's switch: when false, Log does nothing. True at start.
    static bool& EnableLog(engine::World& world);

    // Writes "<color=green>" + message + "</color>" as a log line.
    static void Log(engine::World& world, std::string_view message);
    // The logger lines of this world go to; may be null.
    static void SetLogger(engine::World& world, engine::Logger* log);

private:
    struct State {
        bool enableLog = true;
        engine::Logger* log = nullptr;
    };
};

}  // namespace lib::zanth::nLogger
