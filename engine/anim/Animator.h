#pragma once
// Plays an AnimatorController on its node: keeps the bool parameters and the current state, and each
// frame (driven by the AnimatorSystem) takes the first matching transition, advances the state's clip,
// poses the node and calls the handlers of the clip events crossed. A disabled animator stands still;
// on every enable it restarts in the default state (parameters keep their values).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    bool updateIndependent = false;  // real time, unaffected by the time scale

    // Resets parameters to their defaults and enters the default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& GetController() const { return _controller; }

    // Unknown names are reported to the log and ignored; GetBool of one is false.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Cuts to the start of the state now (poses the node at time 0); unknown names are reported.
    void Play(const std::string& stateName);

    // "" without a controller or states.
    const std::string& GetCurrentStateName() const;
    // Time in the current state over its clip length (past 1 once a clip has played through; 1 for an
    // empty state).
    float GetNormalizedTime() const;
    bool IsInState(const std::string& name) const { return GetCurrentStateName() == name; }

    // The method run for clip events of this name (replaces an earlier one; empty removes it).
    void SetEventHandler(const std::string& eventName, std::function<void()> handler);

    void Awake() override;
    void OnEnable() override;

    // One frame of dt seconds; called by the AnimatorSystem.
    void Advance(float dt);

private:
    void Enter(int state);
    bool TryTransition();
    // Fires events whose time lies in (from, to] of the state's timeline ([from, to] on its first frame).
    void FireEvents(const AnimationClip& clip, double from, double to, bool first);
    void Warn(const std::string& message) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<char> _params;
    int _state = -1;
    double _time = 0;
    bool _fresh = true;        // the state has not advanced yet
    bool _settled = false;     // no transition left the state, and none will until a parameter changes
    uint64_t _entries = 0;     // counts state entries, so handlers that switch state stop older events
    uint64_t _endSampled = 0;  // the entry whose held clip was last sampled at its end (0: none)
    std::unordered_map<std::string, std::function<void()>> _handlers;
};

}  // namespace engine
