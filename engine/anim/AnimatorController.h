#pragma once
// The state machine an animator runs: bool parameters with defaults, states (a clip and a speed), the
// default state, and transitions. A transition leaves its source state (or any state, from = "") for
// its destination when all its conditions hold and, with an exit time, once the state's normalised time
// has reached it. Transitions are tried in the order added; there is no blending, so a transition cuts
// to the start of its destination. Built once, then shared read-only by every animator using it.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimatorController {
public:
    struct Parameter {
        std::string name;
        bool defaultValue = false;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state of zero length
        float speed = 1;
    };
    struct Condition {
        std::string parameter;
        bool value = true;
    };
    struct Transition {
        std::string from;  // "" = any state (never into the state it is already in)
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;  // normalised time of the source state
    };

    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    // The first state added is the default state until SetDefaultState says otherwise.
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                 float speed = 1);
    AnimatorController& SetDefaultState(std::string name);
    AnimatorController& AddTransition(Transition t);

    const std::vector<Parameter>& GetParameters() const { return _parameters; }
    const std::vector<State>& GetStates() const { return _states; }
    const std::vector<Transition>& GetTransitions() const { return _transitions; }
    // Each transition by index rather than by name, in the same order: whether it may leave each
    // state, its destination (-1: none of that name) and its conditions' parameters (-1: none).
    struct Route {
        std::vector<char> leaves;
        int to = -1;
        std::vector<int> parameters;
    };
    const std::vector<Route>& GetRoutes() const { return _routes; }
    // For each state, the transitions that may leave it, in the order added.
    const std::vector<int>& GetLeaving(int state) const { return _leaving[static_cast<size_t>(state)]; }
    // Whether one of them waits for an exit time: without, only a parameter's change can make one fire.
    bool LeavingWaitsForTime(int state) const { return _leavingTimed[static_cast<size_t>(state)] != 0; }
    // Index of the state with this name, or -1.
    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;
    int GetDefaultState() const;

private:
    std::vector<Parameter> _parameters;
    std::vector<State> _states;
    std::vector<Transition> _transitions;
    std::string _defaultState;
    std::vector<Route> _routes;
    std::vector<std::vector<int>> _leaving;
    std::vector<char> _leavingTimed;

    // Animators ask their transitions every frame; names are looked up once, as the machine is built.
    void RouteTransitions();
};

}  // namespace engine
