#pragma once

#include <vector>

#include "game/core/EnumUtil.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Routine.hpp"

namespace kippo::game {

// The first level's lesson in switching balls and using a power, played until the player has
// finished it once (DataCentre::IntroTutorial). When the level's needed-ball hint names a ball,
// the routine freezes the level and asks for Dodido, holds the ball at a barrier, asks for
// Dodido's power, then for Kippo again, shows two closing prompts and saves that it is done.
// The prompts (Texts, shown by index), the barrier, the hidden top menu and the guide figure are
// the level's content. Leaving the level before the end leaves the lesson to be played again.
class IntroTutorial : public platform::Component {
public:
    EnumUtil::IntroTutorial IntroTuts = EnumUtil::JUMP;
    platform::Handle<platform::BoxCollider2D> BlockCollider;
    platform::Handle<platform::GameObject> TopMenu;
    platform::Handle<platform::Animator> _animationController;
    std::vector<platform::Handle<platform::GameObject>> Texts;

    // The tutorial's rules apply to the HUD and the ball row: the flag is set and a level's
    // tutorial is armed or running. In a level without one, the flag alone changes nothing.
    static bool InEffect();

    void StartTutorial();
    void OnRightPressed() { IntroTuts = EnumUtil::RIGHT_PRESSED; }
    void OnLeftPressed() { IntroTuts = EnumUtil::LEFT_PRESSED; }
    void OnJump() { IntroTuts = EnumUtil::JUMP; }
    void OnPower() { IntroTuts = EnumUtil::POWER; }

    // Hides every prompt, then shows prompt `value` if there is one.
    void NextText(int value);
    void DisableTutorial();

    platform::Routine PlayIt();

    int step() const { return step_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe(bool on);
    void Trigger(const char* name);
    void SetBarrier(bool on);
    void ShowTopMenu(bool shown);
    void Freeze(bool frozen);
    // One trace line per step, with the prompt on screen after its actions (-1: none).
    void TraceStep(int step);

    bool subscribed_ = false;
    int step_ = -1;
    int shown_ = -1;
    static int armed_;
};

}  // namespace kippo::game
