/*
 * Runs a state machine one frame at a time. Advance first lets TryTransition change the state,
 * then adds the frame's time, poses the node through the clip's sampler and last hands the span
 * just covered to FireEvents. State changes go through Enter, whose growing _entries count tells
 * one stay in a state from the next, even in the same state. _settled and _endSampled are
 * shortcuts that skip transition checks and sampling which could change nothing. Parameters are
 * stored by their index in the controller, so a controller has to be set before names can be
 * found.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Frame times are sums of floats; an event or exit time reached within this margin counts as reached.
constexpr double kEps = 1e-5;
// Bounds the work when a long frame meets a very short clip: 10 s over a 0.001 s loop would
// otherwise walk 10000 passes.
constexpr int kMaxLoopsPerFrame = 1000;
// GetCurrentStateName returns a reference, so the empty name must outlive the call.
const std::string kNoState;
}  // namespace

// Rebuilds _params to match the new controller's indexes. Event handlers stay, since they are
// keyed by event name. A null controller leaves the state at -1.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _params.clear();
    if (_controller)
        for (const auto& p : _controller->GetParameters()) _params.push_back(p.defaultValue ? 1 : 0);
    Enter(_controller ? _controller->GetDefaultState() : -1);
}

void Animator::SetBool(const std::string& name, bool value) {
    const int i = _controller ? _controller->FindParameter(name) : -1;
    if (i < 0) {
        Warn("Animator on '" + (GetNode() ? GetName() : std::string()) + "': no parameter '" + name + "'");
        return;
    }
    char& param = _params[static_cast<size_t>(i)];
    // Only a real change reopens the transition checks; setting the same value every frame keeps
    // the shortcut.
    if (param != (value ? 1 : 0)) _settled = false;
    param = value ? 1 : 0;
}

bool Animator::GetBool(const std::string& name) const {
    const int i = _controller ? _controller->FindParameter(name) : -1;
    return i >= 0 && _params[static_cast<size_t>(i)] != 0;
}

void Animator::Play(const std::string& stateName) {
    const int s = _controller ? _controller->FindState(stateName) : -1;
    if (s < 0) {
        Warn("Animator on '" + (GetNode() ? GetName() : std::string()) + "': no state '" + stateName + "'");
        return;
    }
    // Entering restarts the state even if it is already the current one. Its events at time 0 are
    // left to the next Advance.
    Enter(s);
    const auto& clip = _controller->GetStates()[static_cast<size_t>(s)].clip;
    if (clip && GetNode()) clip->Sample(*GetNode(), 0.0f);
}

const std::string& Animator::GetCurrentStateName() const {
    if (!_controller || _state < 0) return kNoState;
    return _controller->GetStates()[static_cast<size_t>(_state)].name;
}

// The result is not wrapped for a looping clip: 3 s into a 2 s loop gives 1.5, so an exit time
// above 1 waits for a later pass. An empty clip gives 1 at once.
float Animator::GetNormalizedTime() const {
    if (!_controller || _state < 0) return 0.0f;
    const auto& clip = _controller->GetStates()[static_cast<size_t>(_state)].clip;
    const float length = clip ? clip->GetLength() : 0.0f;
    return length > 0 ? static_cast<float>(_time / length) : 1.0f;
}

void Animator::SetEventHandler(const std::string& eventName, std::function<void()> handler) {
    if (handler)
        _handlers[eventName] = std::move(handler);
    else
        _handlers.erase(eventName);
}

void Animator::Awake() {
    GetWorld().GetAnimators().Register(this);
}

void Animator::OnEnable() {
    if (_controller) Enter(_controller->GetDefaultState());
}

void Animator::Enter(int state) {
    _state = state;
    _time = 0;
    _fresh = true;
    _settled = false;
    // The first entry gets number 1, so an _endSampled of 0 matches no entry.
    ++_entries;
}

// Takes at most one transition per call, the first in the leaving list that fits. Routes and
// transitions share their indexes; a route holds the destination and parameters as numbers, so no
// names are looked up here.
bool Animator::TryTransition() {
    if (_settled) return false;
    const auto& leaving = _controller->GetLeaving(_state);
    if (leaving.empty()) return false;
    const float nt = GetNormalizedTime();
    const auto& transitions = _controller->GetTransitions();
    const auto& routes = _controller->GetRoutes();
    for (const int i : leaving) {
        const auto& t = transitions[static_cast<size_t>(i)];
        const auto& route = routes[static_cast<size_t>(i)];
        const int to = route.to;
        if (to < 0) continue;
        // Without these, a satisfied transition would restart its destination every frame.
        if (to == _state && (t.from.empty() || !t.hasExitTime)) continue;
        if (t.hasExitTime && nt + kEps < t.exitTime) continue;
        bool met = true;
        // A parameter index below 0 fails its condition, so that transition is not taken. A
        // transition without conditions passes straight through.
        for (size_t c = 0; c < t.conditions.size() && met; ++c) {
            const int p = route.parameters[c];
            met = p >= 0 && (_params[static_cast<size_t>(p)] != 0) == t.conditions[c].value;
        }
        if (!met) continue;
        Enter(to);
        return true;
    }
    // While a leaving transition waits for time, the clock alone may satisfy it, so the checks
    // must go on.
    _settled = !_controller->LeavingWaitsForTime(_state);
    return false;
}

void Animator::Advance(float dt) {
    if (!_controller || _state < 0) return;
    TryTransition();
    const auto& state = _controller->GetStates()[static_cast<size_t>(_state)];
    // The controller owns the clip; FireEvents holds it before a handler, which may swap the controller.
    const AnimationClip* clip = state.clip.get();
    const double from = _time;
    // A negative speed counts as 0, so it cannot run the state's time backwards.
    _time += static_cast<double>(dt) * std::max(state.speed, 0.0f);
    const bool first = _fresh;
    // Cleared before any handler runs: a handler that enters a new state sets it again, and
    // clearing it later would lose that state's events at time 0.
    _fresh = false;
    if (!clip) return;
    const double length = clip->GetLength();
    if (Node* n = GetNode(); n && clip->HasSampler() && _endSampled != _entries) {
        // At 2.5 s a looping 2 s clip is posed at 0.5, a plain one at 2. A looping clip of zero
        // length takes the second branch, which avoids fmod by zero.
        const double t = clip->IsLooping() && length > 0 ? std::fmod(_time, length) : std::min(_time, length);
        clip->Sample(*n, static_cast<float>(t));
        if (clip->IsHeldAtEnd() && t >= length) _endSampled = _entries;
    }
    // Most frames fire nothing: a clip without events, or one that ended (every event of it behind).
    if (!clip->GetEvents().empty() && (first || from < length || (clip->IsLooping() && length > 0)))
        FireEvents(*clip, from, _time, first);
}

// Advance calls it only for a clip with events that may still fire.
void Animator::FireEvents(const AnimationClip& clip, double from, double to, bool first) {
    const auto& events = clip.GetEvents();
    const double length = clip.GetLength();
    const bool loop = clip.IsLooping() && length > 0;
    // Once a plain clip has ended, from and to both sit at its length, so its last event cannot
    // fire again.
    if (!loop) {
        from = std::min(from, length);
        to = std::min(to, length);
    }
    // Numbers the passes of the loop that the span touches. With length 2 and a span from 1.9 to
    // 2.1, passes 0 and 1 are walked: an event at 1.95 fires in pass 0, then one at 0.05 fires in
    // pass 1, at 2.05.
    const int kFrom = loop ? static_cast<int>(std::floor(from / length)) : 0;
    const int kTo =
        loop ? std::min(static_cast<int>(std::floor((to + kEps) / length)), kFrom + kMaxLoopsPerFrame) : 0;
    // Taken before the first handler runs: most frames fire nothing.
    Weak<Animator> self;
    std::shared_ptr<const AnimatorController> held;
    const uint64_t entry = _entries;
    for (int k = kFrom; k <= kTo; ++k) {
        for (const auto& e : events) {
            const double at = k * length + e.time;
            // The same margin is used at both ends: a frame takes events up to to + kEps, and the
            // next starts just past that point, so an event on the border fires once.
            const bool after = first ? at + kEps >= from : at > from + kEps;
            if (!after || at > to + kEps) continue;
            auto it = _handlers.find(e.name);
            if (it == _handlers.end()) continue;
            if (!held) {
                self = Weak<Animator>(this);
                held = _controller;
            }
            auto handler = it->second;  // a copy: the handler may replace itself
            handler();
            // The handler may have freed us, switched state or switched us off: the rest belongs to
            // a timeline that no longer runs.
            if (!self || _entries != entry || !IsActiveAndEnabled()) return;
        }
    }
}

void Animator::Warn(const std::string& message) const {
    // An animator without a world has no log to write to, so the message is dropped.
    if (HasWorld()) GetWorld().GetLog().Warning(message);
}

}  // namespace engine
