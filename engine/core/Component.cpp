#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The per-frame passes call only started components, and never one whose three hooks are the
    // plain ones (a sprite switched on and off): for those nothing the passes call has changed.
    constexpr unsigned kAllPlain = kPlainUpdate | kPlainFixedUpdate | kPlainLateUpdate;
    if (HasWorld() && _started && (_plainHooks & kAllPlain) != kAllPlain) GetWorld().NoteActivityChange();
    if (!_node || !_node->IsLive() || !_node->IsActiveInHierarchy()) return;
    if (enabled) {
        Weak<Component> self(this);
        if (!_awoken) {
            _awoken = true;
            GetWorld().RegisterComponent(this);
            Awake();
        }
        if (self && !_onEnableCalled) {
            _onEnableCalled = true;
            GetWorld().NoteEnabling();
            OnEnable();
        }
    } else if (_onEnableCalled) {
        _onEnableCalled = false;
        OnDisable();
    }
}

TaskId Component::StartCoroutine(Task task) {
    if (!HasWorld()) return 0;
    if (!_node->IsActiveInHierarchy()) {
        GetWorld().GetLog().Error("Coroutine couldn't be started because the node '" + GetName() +
                                  "' is inactive");
        return 0;
    }
    return GetWorld().GetTasks().Start(this, std::move(task));
}

void Component::StopCoroutine(TaskId id) {
    if (HasWorld()) GetWorld().GetTasks().Stop(id);
}

void Component::StopAllCoroutines() {
    if (HasWorld()) GetWorld().GetTasks().StopAllFor(this);
}

}  // namespace engine
