/*
 * Builds an animation state machine out of named parts and turns those names into indices. Adding
 * a parameter, state or transition rebuilds the routing tables, so parts may come in any order and
 * a transition may name a state added later. The default state stays a name until it is asked for.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    // Reusing a name replaces only the default value, so the indices of the parameters do not
    // shift.
    if (int i = FindParameter(name); i >= 0)
        _parameters[static_cast<size_t>(i)].defaultValue = defaultValue;
    else
        _parameters.push_back({std::move(name), defaultValue});
    RouteTransitions();
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    // The name is copied here before the next line moves it away; a default chosen earlier is
    // kept.
    if (_states.empty() && _defaultState.empty()) _defaultState = name;
    _states.push_back({std::move(name), std::move(clip), speed});
    RouteTransitions();
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    _defaultState = std::move(name);
    return *this;
}

AnimatorController& AnimatorController::AddTransition(Transition t) {
    _transitions.push_back(std::move(t));
    RouteTransitions();
    return *this;
}

void AnimatorController::RouteTransitions() {
    _routes.assign(_transitions.size(), {});
    for (size_t i = 0; i < _transitions.size(); ++i) {
        const Transition& t = _transitions[i];
        Route& r = _routes[i];
        for (const State& s : _states) r.leaves.push_back(t.from.empty() || s.name == t.from);
        r.to = FindState(t.to);
        for (const Condition& c : t.conditions) r.parameters.push_back(FindParameter(c.parameter));
    }
    // With states Idle and Run, transition 0 from Idle and transition 1 from "" with an exit time,
    // _leaving becomes {0, 1} and {1}, and _leavingTimed is 1 for both.
    _leaving.assign(_states.size(), {});
    _leavingTimed.assign(_states.size(), 0);
    for (size_t s = 0; s < _states.size(); ++s)
        for (size_t i = 0; i < _routes.size(); ++i)
            if (_routes[i].leaves[s]) {
                _leaving[s].push_back(static_cast<int>(i));
                if (_transitions[i].hasExitTime) _leavingTimed[s] = 1;
            }
}

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::GetDefaultState() const {
    const int i = FindState(_defaultState);
    // A default name that matches no state falls back to the first one; -1 means there are no
    // states.
    return i >= 0 ? i : (_states.empty() ? -1 : 0);
}

}  // namespace engine
