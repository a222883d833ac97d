/*
 * Builds the states and transitions that an Animator walks through, by calls that can be chained.
 * Names are not checked while building, so a transition may be added before the states it joins;
 * Problems looks for broken links afterwards. FindState searches in the order of adding, so the
 * first of two equal names wins.
 */
#include "platform/anim/AnimatorController.hpp"

#include <algorithm>

namespace kippo::platform {

AnimatorTransition& AnimatorTransition::Trigger(std::string name) {
    // Each call adds one more condition that must hold: Trigger("Hit").If("Grounded") needs both.
    // The threshold keeps its 0, which this kind does not use.
    conditions.push_back({AnimatorCondition::Kind::Trigger, std::move(name)});
    return *this;
}

AnimatorTransition& AnimatorTransition::If(std::string name) {
    conditions.push_back({AnimatorCondition::Kind::IsTrue, std::move(name)});
    return *this;
}

AnimatorTransition& AnimatorTransition::IfNot(std::string name) {
    conditions.push_back({AnimatorCondition::Kind::IsFalse, std::move(name)});
    return *this;
}

AnimatorTransition& AnimatorTransition::Greater(std::string name, float threshold) {
    conditions.push_back({AnimatorCondition::Kind::Greater, std::move(name), threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::Less(std::string name, float threshold) {
    conditions.push_back({AnimatorCondition::Kind::Less, std::move(name), threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::AtEnd() {
    atEnd = true;
    return *this;
}

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, bool loop) {
    // The name is copied here before the next line moves it away. An entryState set beforehand is
    // kept.
    if (entryState.empty() && states_.empty()) entryState = name;
    // The state's speed is left at 1; callers can change it through the returned reference.
    states_.push_back({std::move(name), std::move(clip), loop});
    return states_.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorTransition& transition = transitions_.emplace_back();
    transition.from = std::move(from);
    transition.to = std::move(to);
    return transition;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    auto it = std::find_if(states_.begin(), states_.end(), [name](const AnimatorState& s) { return s.name == name; });
    // Points into the vector, so it is good only until the next AddState.
    return it == states_.end() ? nullptr : &*it;
}

bool AnimatorController::UsesParameter(std::string_view name) const {
    return std::any_of(transitions_.begin(), transitions_.end(), [name](const AnimatorTransition& t) {
        return std::any_of(t.conditions.begin(), t.conditions.end(),
                           [name](const AnimatorCondition& c) { return c.parameter == name; });
    });
}

std::vector<std::string> AnimatorController::Problems() const {
    std::vector<std::string> problems;
    if (states_.empty()) problems.push_back("no states");
    if (!states_.empty() && !FindState(entryState)) problems.push_back("entry state \"" + entryState + "\" is unknown");
    for (const AnimatorTransition& t : transitions_) {
        // An empty `from` means any state and is no fault; one transition with both ends unknown
        // gives two lines.
        if (!t.from.empty() && !FindState(t.from))
            problems.push_back("transition from unknown state \"" + t.from + "\"");
        if (!FindState(t.to)) problems.push_back("transition to unknown state \"" + t.to + "\"");
    }
    return problems;
}

}  // namespace kippo::platform
