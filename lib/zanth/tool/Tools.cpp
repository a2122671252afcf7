/*
 * CanClick accepts a tap by adding a lock to the world's list and starting a delayed release;
 * until that release runs, further taps on the same component are refused. The list lives in a
 * world slot, so each world has its own locks.
 */
#include "lib/zanth/tool/Tools.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace lib::zanth::Tool {

namespace {
struct Lock {
    engine::Weak<engine::Component> button;
    // Only compared, never dereferenced, so the delayed release can name its lock even after the
    // component is gone.
    const engine::Component* raw;
};
// DelayButtons: the world's components locked against taps.
struct DelayButtons {
    std::vector<Lock> locks;
};

std::vector<Lock>& LocksOf(engine::World& world) {
    return world.Slot<DelayButtons>().locks;
}

void Release(engine::World& world, const engine::Component* c) {
    std::erase_if(LocksOf(world), [c](const Lock& l) { return l.raw == c || !l.button; });
}

// The parameters are taken by value because the coroutine goes on after its caller returns; a
// reference to the action would dangle by the end of the wait.
engine::Task Delay(engine::World* world, std::function<void()> action, float seconds) {
    (void)world;
    co_await engine::WaitForSecondsRealtime{seconds};
    if (action) action();
}
}  // namespace

bool Tools::IsLocked(const engine::Component* button) {
    // A null or worldless component reads as unlocked here, yet CanClick refuses it by its own
    // checks.
    if (!button || !button->HasWorld()) return false;
    auto& locks = LocksOf(button->GetWorld());
    // Dead locks go before the comparison, or a new component at a reused address would look
    // locked.
    std::erase_if(locks, [](const Lock& l) { return !l.button; });
    return std::any_of(locks.begin(), locks.end(), [button](const Lock& l) { return l.raw == button; });
}

bool Tools::CanClick(engine::Component* button, float timeDelay) {
    if (!button) return false;
    if (!button->HasWorld()) return false;
    engine::World& world = button->GetWorld();
    if (IsLocked(button)) {
        world.GetLog().Log("Click chậm thôi: " + button->GetName());
        return false;
    }
    // The lock goes in before the delay starts, so the release has something to remove however
    // short the delay.
    LocksOf(world).push_back({button, button});
    const engine::Component* raw = button;
    engine::World* in = &world;
    DelayCallBack(
        button, [in, raw] { Release(*in, raw); }, timeDelay);
    return true;
}

void Tools::DelayCallBack(engine::Component* owner, std::function<void()> action, float time) {
    if (!owner || !owner->HasWorld()) return;
    // The wait belongs to the world, not to the owner: it runs to its end even if the owner goes.
    owner->GetWorld().GetTasks().Start(nullptr, Delay(&owner->GetWorld(), std::move(action), time));
}

}  // namespace lib::zanth::Tool
