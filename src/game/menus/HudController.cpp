#include "game/menus/HudController.hpp"

#include <string>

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
    HideToDeactive();
}

void HudController::HideToDeactive() {
    for (const auto& object : ToDeactive) {
        if (platform::GameObject* o = object.Get()) o->SetActive(false);
    }
}

bool HudController::ControlsLive() const {
    return CanTrigger || DataCentre::IntroTutorial;
}

void HudController::Raise(const char* inputEvent) {
    if (ControlsLive()) TriggerEvent(EnumUtil::INPUT_EVENT, inputEvent);
}

void HudController::LeftPressed() {
    Raise("LeftPressed");
}

void HudController::RightPressed() {
    Raise("RightPressed");
}

void HudController::LeftReleased() {
    Raise("LeftReleased");
}

void HudController::RightReleased() {
    Raise("RightReleased");
}

void HudController::Jump() {
    Raise("Jump");
}

void HudController::GamePause() {
    if (!CanTrigger || DataCentre::IntroTutorial) return;
    TriggerEvent(EnumUtil::LEVEL_EVENT, "LevelPaused");
    StartRoutine(ActivateAfterTime(PauseMenu, kPauseMenuDelay));
}

void HudController::OnLevelComplete() {
    CanTrigger = false;
    StartRoutine(ActivateAfterTime(levelComplete, kLevelEndMenuDelay));
}

void HudController::OnLevelFailed() {
    CanTrigger = false;
    StartRoutine(ActivateAfterTime(levelFailed, kLevelEndMenuDelay));
}

void HudController::OnLevelPaused() {
    if (!DataCentre::IntroTutorial) CanTrigger = false;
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
    if (focus) CanTrigger = true;
}

platform::Routine HudController::ActivateAfterTime(platform::Handle<IMenuController> nextMenu, double time) {
    co_await platform::WaitForSeconds{time};
    SwitchNextMenu(nextMenu.Get());
}

void HudController::LateUpdate() {
    if (platform::Label* label = LifesLeft.Get()) label->text = std::to_string(DataCentre::BallHurtLives);
}

}  // namespace kippo::game
