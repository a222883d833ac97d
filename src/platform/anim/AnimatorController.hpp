#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.hpp"

namespace kippo::platform {

struct AnimatorCondition {
    enum class Kind { Trigger, IsTrue, IsFalse, Greater, Less };
    Kind kind;
    std::string parameter;
    float threshold = 0;
};

// A way from one state to another. It is taken when every condition holds and, with AtEnd, when
// the state's clip has just ended a pass (a clip that does not loop counts as ended from then
// on). Triggers it tests are used up when it is taken.
struct AnimatorTransition {
    std::string from;  // "" from any state (never to the state that is playing)
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool atEnd = false;

    AnimatorTransition& Trigger(std::string name);
    AnimatorTransition& If(std::string name);
    AnimatorTransition& IfNot(std::string name);
    AnimatorTransition& Greater(std::string name, float threshold);
    AnimatorTransition& Less(std::string name, float threshold);
    AnimatorTransition& AtEnd();
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: holds the pose, ends at once
    bool loop = false;
    float speed = 1;
};

// The states and transitions of an Animator, built in code by content and shared by every copy:
//     auto moves = std::make_shared<AnimatorController>();
//     moves->AddState("Entry", entryClip);
//     moves->AddState("Stand", standClip, true);
//     moves->AddTransition("Entry", "Stand").Trigger("Stand");
//     moves->AddTransition("SpecialMove1", "Stand").AtEnd();
// The first state added is the entry state unless `entryState` names another. Transitions are
// tried in the order they were added. The references AddState and AddTransition return are for
// finishing the entry at once; they do not outlive the next addition.
class AnimatorController {
public:
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, bool loop = false);
    AnimatorTransition& AddTransition(std::string from, std::string to);

    const AnimatorState* FindState(std::string_view name) const;
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    // True when some condition tests a parameter of that name.
    bool UsesParameter(std::string_view name) const;
    // One line per fault (a transition to or from an unknown state, no states at all).
    std::vector<std::string> Problems() const;

    std::string entryState;

private:
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
};

}  // namespace kippo::platform
