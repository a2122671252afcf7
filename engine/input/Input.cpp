/*
 * Collects raw events in queues and publishes them as the state of one frame. BeginFrame must run
 * before the queries; it is not a WorldSystem hook, so it needs its own call. EndFrame then queues
 * the releases of taps for the next frame.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"

namespace engine {

Input::Input(World& world) {
    world.AddSystem(this);
}

void Input::QueueTap(Vec2 screen, std::optional<Vec2> world) {
    _queue.push_back({PointerEvent::Type::Down, screen, world});
    _pendingUps.push_back(screen);
}

void Input::QueueKeyDown(KeyCode key) {
    _keyQueue.push_back(key);
}
void Input::QueueKeyUp(KeyCode key) {
    _keyUpQueue.push_back(key);
}

void Input::BeginFrame() {
    _downThisFrame = _upThisFrame = _downConsumed = false;
    _frameEvents = std::move(_queue);
    // A moved-from vector has unspecified contents, so it is cleared before reuse.
    _queue.clear();
    for (auto& e : _frameEvents) {
        _position = e.position;
        _pressWorld = e.world;
        if (e.type == PointerEvent::Type::Down) {
            _downThisFrame = true;
            _held = true;
        } else if (e.type == PointerEvent::Type::Up) {
            _upThisFrame = true;
            _held = false;
        }
    }
    for (auto& k : _keysDown) k = false;
    for (KeyCode k : _keyQueue) {
        _keysDown[static_cast<int>(k)] = true;
        _keysHeld[static_cast<int>(k)] = true;
    }
    // Releases come after presses, so a key tapped between two frames reports GetKeyDown but not
    // GetKey.
    for (KeyCode k : _keyUpQueue) _keysHeld[static_cast<int>(k)] = false;
    _keyQueue.clear();
    _keyUpQueue.clear();
    _text = std::move(_queuedText);
    _queuedText.clear();
}

void Input::EndFrame() {
    // The release of a queued tap arrives in the frame after its press.
    for (Vec2 p : _pendingUps) QueuePointerUp(p);
    _pendingUps.clear();
}

}  // namespace engine
