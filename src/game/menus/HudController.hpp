#pragma once

#include <vector>

#include "game/menus/IMenuController.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Routine.hpp"
#include "platform/ui/Label.hpp"

namespace kippo::game {

// The menu shown while a level is played. Its on-screen controls call the handlers below,
// which turn them into input events. The controls are dead while the level is paused, during a
// camera cinematic and after the level has ended; while the level's tutorial is armed or runs,
// the steering and jump controls always work and the pause button never does. A press made while the
// controls are dead is lost, and so is its release. A ball that comes into play (a switch, a
// revive, the start) knows nothing of what is held: once the controls are live it hears a press of
// each steering control still held down, so a player who keeps holding Right through a switch, even
// one made during a camera look, rolls on. Root menu: the back key does nothing here.
class HudController : public IMenuController {
public:
    platform::Handle<IMenuController> levelComplete;
    platform::Handle<IMenuController> levelFailed;
    platform::Handle<IMenuController> PauseMenu;
    // The game's closing screen, shown instead of `levelComplete` when the completed level is the
    // final stage (the king beaten); it goes on to `levelComplete` itself. May be unset.
    platform::Handle<IMenuController> gameComplete;
    platform::Handle<platform::Label> LifesLeft;
    std::vector<platform::Handle<platform::GameObject>> ToDeactive;  // hidden on enable and disable
    bool CanTrigger = true;
    bool IsCenematic = false;

    void LeftPressed();
    void RightPressed();
    void LeftReleased();
    void RightReleased();
    void Jump();
    void GamePause();

    void OnLevelComplete();
    void OnLevelFailed();
    void OnLevelPaused();
    void OnLevelResume();
    void OnCameraCinematic();
    void OnNewBall() { tellHeld_ = true; }

    // Coming back from the pause menu re-arms the controls.
    void IsFocus(bool focus) override;

    platform::Routine ActivateAfterTime(platform::Handle<IMenuController> nextMenu, double time);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The hits the ball can still take, whatever part changed them this frame; the held steering
    // told to the ball once it can hear it.
    void LateUpdate() override;

private:
    static bool TutorialMode();
    bool ControlsLive() const;
    void Raise(const char* inputEvent);
    void HideToDeactive();

    // The steering controls' own state (down while any finger, key or button holds them), kept
    // while the controls are dead too.
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    bool tellHeld_ = false;  // a ball came into play that has not heard the steering held down
};

}  // namespace kippo::game
