/*
 * Swaps scenes by running registered builders inside the world's RunSceneSwap. A load asked for
 * while the world is stepping waits in _pending, a background one in _async; ProcessPending
 * carries out both, the pending one first.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/World.h"

namespace engine {

void SceneManager::Register(const std::string& name, Builder builder) {
    _builders[name] = std::move(builder);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        _world.GetLog().Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return false;
    }
    if (_world.IsStepping()) {
        _pending = name;
    } else {
        Swap(name);
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->_scene = name;
    if (!Has(name)) {
        _world.GetLog().Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return op;
    }
    // A real load streams its content; ours builds in one go, a couple of frames later.
    op->_framesLeft = 2;
    _async = op;
    return op;
}

void SceneManager::ProcessPending() {
    if (!_pending.empty()) {
        std::string name = std::move(_pending);
        _pending.clear();
        Swap(name);
    }
    if (_async && !_async->_done) {
        // From 2, the first call leaves 1 and the second reaches 0; from then on the other two
        // conditions are tested on each call until both hold.
        if (--_async->_framesLeft <= 0 && _async->allowSceneActivation && ContentReady()) {
            auto op = _async;
            // Released before the swap, so a background load started by the builder is not wiped
            // afterwards.
            _async.reset();
            Swap(op->_scene);
            op->_progress = 1;
            op->_done = true;
        } else {
            _async->_progress = 0.45f;
        }
    }
}

void SceneManager::Swap(const std::string& name) {
    auto it = _builders.find(name);
    if (it == _builders.end()) return;
    // A copy, so registering the same name again during the build cannot destroy the running
    // function.
    Builder build = it->second;
    _world.RunSceneSwap([&] {
        _active = name;
        ++_loadCount;
        build(_world);
    });
}

}  // namespace engine
