#include "lib/zanth/tool/Tools.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace lib::zanth::Tool {

namespace {
struct Lock {
    engine::Weak<engine::Component> button;
    const engine::Component* raw;
};
// DelayButtons: components locked against taps.
std::vector<Lock> gDelayButtons;

void Release(const engine::Component* c) {
    std::erase_if(gDelayButtons, [c](const Lock& l) { return l.raw == c || !l.button; });
}


engine::Task Delay(engine::World* world, std::function<void()> action, float seconds) {
    (void)world;
    co_await engine::WaitForSecondsRealtime{seconds};
    if (action) action();
}
}  // namespace

bool Tools::IsLocked(const engine::Component* button) {
    std::erase_if(gDelayButtons, [](const Lock& l) { return !l.button; });
    return std::any_of(gDelayButtons.begin(), gDelayButtons.end(), [button](const Lock& l) { return l.raw == button; });
}

bool Tools::CanClick(engine::Component* button, float timeDelay) {
    if (!button) return false;
    if (IsLocked(button)) {
        if (button->HasWorld()) button->GetWorld().GetLog().Log("Click chậm thôi: " + button->GetName());
        return false;
    }
    gDelayButtons.push_back({button, button});
    const engine::Component* raw = button;
    DelayCallBack(button, [raw] { Release(raw); }, timeDelay);
    return true;
}

void Tools::DelayCallBack(engine::Component* owner, std::function<void()> action, float time) {
    if (!owner || !owner->HasWorld()) return;
    // The wait belongs to the world, not to the owner: it runs to its end even if the owner goes.
    owner->GetWorld().GetTasks().Start(nullptr, Delay(&owner->GetWorld(), std::move(action), time));
}

}  // namespace lib::zanth::Tool
