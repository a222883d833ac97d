#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/anim/AnimationComponent.hpp"
#include "platform/anim/AnimatorController.hpp"

namespace kippo::platform {

// The animation state machine: plays the clip of its current state and moves between states by
// triggers, bool and float parameters, and the ends of clips. Switching it on enters the entry
// state afresh (its clip starts from the beginning and pending triggers are dropped); switched off
// it holds its pose. Time is game time of the frame step, or of the physics step with `step` =
// Fixed (for a clip that carries a body), times `speed` and the state's own speed.
class Animator : public AnimationComponent {
public:
    std::shared_ptr<const AnimatorController> controller;  // replacing it restarts at its entry
    float speed = 1;  // playback speed; 0 freezes the clip and its events

    // A trigger stays set until a transition that tests it is taken, or until it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Jumps to a state at once, its clip from the start. An unknown name is logged and ignored.
    void Play(std::string_view state);
    std::string_view currentState() const;
    bool IsInState(std::string_view state) const { return currentState() == state; }
    double stateTime() const { return player_.time(); }

    void OnEnable() override;

protected:
    void Advance(double seconds) override;

private:
    bool TryTransition(bool passEnded);
    bool Holds(const AnimatorCondition& condition) const;
    bool Enter(std::string_view state);
    double Scale() const;
    void CheckParameter(std::string_view name);

    void EnterEntry();

    std::shared_ptr<const AnimatorController> active_;  // the controller current_ belongs to
    int current_ = -1;                                  // index into its states
    const AnimatorController* checked_ = nullptr;
    std::unordered_set<std::string> triggers_;
    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, float> floats_;
    std::unordered_set<std::string> warned_;
};

}  // namespace kippo::platform
