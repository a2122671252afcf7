#pragma once
// The primary pointer (mouse button or first finger) and the keyboard, as "pressed this frame" queries.
// Drivers and scripts queue raw events between frames; BeginFrame turns them into this frame's state.
// Screen coordinates are pixels of the output surface, origin at the bottom-left, y up.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class World;

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    F5,
    F12,
    Count
};

struct PointerEvent {
    enum class Type { Down, Up, Move };
    Type type = Type::Move;
    Vec2 position;
    // The world point a scripted press aims at, when the sender knows it: the game can read it as it is
    // instead of back through the camera, so a scripted play goes the same however the view is framed.
    std::optional<Vec2> world;
};

class Input : public WorldSystem {
public:
    explicit Input(World& world);

    bool GetMouseButtonDown(int button = 0) const { return button == 0 && _downThisFrame; }
    bool GetMouseButton(int button = 0) const { return button == 0 && _held; }
    bool GetMouseButtonUp(int button = 0) const { return button == 0 && _upThisFrame; }
    Vec2 GetMousePosition() const { return _position; }
    // The aimed world point of this frame's press, when its sender gave one (see PointerEvent::world).
    std::optional<Vec2> GetPressWorldPoint() const { return _pressWorld; }
    bool GetKeyDown(KeyCode key) const { return _keysDown[static_cast<int>(key)]; }
    bool GetKey(KeyCode key) const { return _keysHeld[static_cast<int>(key)]; }
    const std::string& GetTextInput() const { return _text; }
    // Pointer events of this frame in arrival order (the UI dispatches them).
    const std::vector<PointerEvent>& GetFrameEvents() const { return _frameEvents; }
    // Hides this frame's press from the raw queries (an overlay or a UI element took it).
    void ConsumePointerDown() {
        _downConsumed = _downConsumed || _downThisFrame;
        _downThisFrame = false;
    }
    // True when this frame had a press and something took it before the game saw it.
    bool PointerDownConsumed() const { return _downConsumed; }

    void QueuePointerDown(Vec2 screen) { _queue.push_back({PointerEvent::Type::Down, screen}); }
    void QueuePointerUp(Vec2 screen) { _queue.push_back({PointerEvent::Type::Up, screen}); }
    void QueuePointerMove(Vec2 screen) { _queue.push_back({PointerEvent::Type::Move, screen}); }
    // A quick tap: down in the next frame, up in the one after.
    void QueueTap(Vec2 screen, std::optional<Vec2> world = std::nullopt);
    void QueueKeyDown(KeyCode key);
    void QueueKeyUp(KeyCode key);
    void QueueText(const std::string& text) { _queuedText += text; }

    void BeginFrame();
    void EndFrame();

private:
    std::vector<PointerEvent> _queue;
    std::vector<PointerEvent> _frameEvents;
    std::vector<Vec2> _pendingUps;
    std::vector<KeyCode> _keyQueue;
    std::vector<KeyCode> _keyUpQueue;
    bool _downThisFrame = false, _upThisFrame = false, _held = false, _downConsumed = false;
    Vec2 _position;
    std::optional<Vec2> _pressWorld;
    bool _keysDown[static_cast<int>(KeyCode::Count)] = {};
    bool _keysHeld[static_cast<int>(KeyCode::Count)] = {};
    std::string _text, _queuedText;
};

}  // namespace engine
