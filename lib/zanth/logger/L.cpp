/*
 * Tags messages and passes them to the logger that shares a world slot with the switch.
 */
#include "lib/zanth/logger/L.h"

#include <string>

namespace lib::zanth::nLogger {

bool& L::EnableLog(engine::World& world) {
    return world.Slot<State>().enableLog;
}

void L::Log(engine::World& world, std::string_view message) {
    const State& state = world.Slot<State>();
    if (!state.enableLog || !state.log) return;
    std::string line;
    // The tags take 13 + 8 = 21 characters, so the appends need no regrowth.
    line.reserve(message.size() + 21);
    line.append("<color=green>").append(message).append("</color>");
    state.log->Log(line);
}

void L::SetLogger(engine::World& world, engine::Logger* log) {
    world.Slot<State>().log = log;
}

}  // namespace lib::zanth::nLogger
