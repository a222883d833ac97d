#include "game/menus/HudController.hpp"

#include <string>

#include "game/balls/IntroTutorial.hpp"
#include "game/core/GameManager.hpp"
#include "game/state/DataCentre.hpp"

namespace kippo::game {
namespace {

constexpr double kLevelEndMenuDelay = 0.4;
constexpr double kPauseMenuDelay = 0.1;

}  // namespace

void HudController::OnEnable() {
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelComplete", this, &HudController::OnLevelComplete);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelFailed", this, &HudController::OnLevelFailed);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &HudController::OnLevelPaused);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &HudController::OnLevelResume);
    SubscribeEvent(EnumUtil::GAME_EVENT, "CameraCinematic", this, &HudController::OnCameraCinematic);
    SubscribeEvent(EnumUtil::INPUT_EVENT, "SwitchBall", this, &HudController::OnNewBall);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &HudController::OnNewBall);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelStart", this, &HudController::OnNewBall);
    setPreviousMenu(nullptr);
    HideToDeactive();
    CanTrigger = true;
}

void HudController::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelComplete", this, &HudController::OnLevelComplete);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelFailed", this, &HudController::OnLevelFailed);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &HudController::OnLevelPaused);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &HudController::OnLevelResume);
    UnSubscribeEvent(EnumUtil::GAME_EVENT, "CameraCinematic", this, &HudController::OnCameraCinematic);
    UnSubscribeEvent(EnumUtil::INPUT_EVENT, "SwitchBall", this, &HudController::OnNewBall);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &HudController::OnNewBall);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelStart", this, &HudController::OnNewBall);
    HideToDeactive();
}

void HudController::HideToDeactive() {
    for (const auto& object : ToDeactive) {
        if (platform::GameObject* o = object.Get()) o->SetActive(false);
    }
}

// The tutorial's rules hold only in a level whose tutorial is armed or running: with the flag
// set but no tutorial in the level (another episode chosen first), pausing works as usual.
bool HudController::TutorialMode() {
    return IntroTutorial::InEffect();
}

bool HudController::ControlsLive() const {
    return CanTrigger || TutorialMode();
}

void HudController::Raise(const char* inputEvent) {
    if (ControlsLive()) TriggerEvent(EnumUtil::INPUT_EVENT, inputEvent);
}

void HudController::LeftPressed() {
    leftHeld_ = true;
    Raise("LeftPressed");
}

void HudController::RightPressed() {
    rightHeld_ = true;
    Raise("RightPressed");
}

void HudController::LeftReleased() {
    leftHeld_ = false;
    Raise("LeftReleased");
}

void HudController::RightReleased() {
    rightHeld_ = false;
    Raise("RightReleased");
}

void HudController::Jump() {
    Raise("Jump");
}

void HudController::GamePause() {
    if (!CanTrigger || TutorialMode()) return;
    TriggerEvent(EnumUtil::LEVEL_EVENT, "LevelPaused");
    StartRoutine(ActivateAfterTime(PauseMenu, kPauseMenuDelay));
}

void HudController::OnLevelComplete() {
    CanTrigger = false;
    bool gameBeaten = DataCentre::LevelType == EnumUtil::FINAL_STAGE && gameComplete.Get();
    StartRoutine(ActivateAfterTime(gameBeaten ? gameComplete : levelComplete, kLevelEndMenuDelay));
}

void HudController::OnLevelFailed() {
    CanTrigger = false;
    StartRoutine(ActivateAfterTime(levelFailed, kLevelEndMenuDelay));
}

void HudController::OnLevelPaused() {
    if (!TutorialMode()) CanTrigger = false;
}

void HudController::OnLevelResume() {
    if (!IsCenematic) return;
    CanTrigger = true;
    IsCenematic = false;
}

void HudController::OnCameraCinematic() {
    CanTrigger = false;
    IsCenematic = true;
}

void HudController::IsFocus(bool focus) {
    if (!focus) return;
    CanTrigger = true;
    // A root menu: shown already when a switch to it arrives (the level scene shows it before
    // its level starts), it still forgets where the player came from.
    setPreviousMenu(nullptr);
}

platform::Routine HudController::ActivateAfterTime(platform::Handle<IMenuController> nextMenu, double time) {
    co_await platform::WaitForSeconds{time};
    SwitchNextMenu(nextMenu.Get());
}

void HudController::LateUpdate() {
    // After the events of the frame, so a new ball is in play, and held back through a camera look
    // or a pause until the controls take input again.
    if (tellHeld_ && ControlsLive()) {
        tellHeld_ = false;
        if (leftHeld_) Raise("LeftPressed");
        if (rightHeld_) Raise("RightPressed");
    }
    if (platform::Label* label = LifesLeft.Get()) label->text = std::to_string(DataCentre::BallHurtLives);
}

}  // namespace kippo::game
