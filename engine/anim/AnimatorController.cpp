/*
 * Collects the parts of a state machine in lists and finds them by name, first match first. Names
 * are not checked when added, so a transition can be added before the state it leads to.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    // Adding a known name again only changes its default; its index stays the same.
    if (int i = FindParameter(name); i >= 0)
        _parameters[static_cast<size_t>(i)].defaultValue = defaultValue;
    else
        _parameters.push_back({std::move(name), defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    // The name is copied here before the next line moves it away. A default chosen before any
    // state was added is kept.
    if (_states.empty() && _defaultState.empty()) _defaultState = name;
    _states.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    _defaultState = std::move(name);
    return *this;
}

AnimatorController& AnimatorController::AddTransition(Transition t) {
    _transitions.push_back(std::move(t));
    return *this;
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
