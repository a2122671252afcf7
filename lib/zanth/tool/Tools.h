#pragma once
// The tap guard every button uses: one accepted tap per component per delay of wall-clock time.
#include <functional>

namespace engine {
class Component;
}

namespace lib::zanth::Tool {

struct Tools {
    // False (and a log line) while the component is still locked from its last accepted tap.
    static bool CanClick(engine::Component* button, float timeDelay);
    // Runs action after time seconds of real time, on the main thread (bound to the component's world).
    static void DelayCallBack(engine::Component* owner, std::function<void()> action, float time);
    static bool IsLocked(const engine::Component* button);
};

}  // namespace lib::zanth::Tool
