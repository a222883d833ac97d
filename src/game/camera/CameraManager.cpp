#include "game/camera/CameraManager.hpp"

#include "game/core/BallTags.hpp"
#include "game/core/GameManager.hpp"
#include "game/state/DataCentre.hpp"
#include "game/state/PlayerOptions.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::game {
namespace {

constexpr double kReviveFollowDelay = 0.5;  // the revived ball is made at its checkpoint first
constexpr double kSwitchFollowDelay = 0.3;  // the new ball replaces the old one first

}  // namespace

void CameraManager::OnEnable() {
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelStart", this, &CameraManager::OnLevelStart);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &CameraManager::OnLevelRevive);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelComplete", this, &CameraManager::OnLevelCompleted);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelFailed", this, &CameraManager::OnLevelFailed);
    SubscribeEvent(EnumUtil::INPUT_EVENT, "SwitchBall", this, &CameraManager::OnSwitchBall);
    mainCamera = gameObject().GetComponent<platform::CameraRig>();
    shake = gameObject().GetComponent<platform::CameraShake>();
}

void CameraManager::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelStart", this, &CameraManager::OnLevelStart);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &CameraManager::OnLevelRevive);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelComplete", this, &CameraManager::OnLevelCompleted);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelFailed", this, &CameraManager::OnLevelFailed);
    UnSubscribeEvent(EnumUtil::INPUT_EVENT, "SwitchBall", this, &CameraManager::OnSwitchBall);
}

void CameraManager::SetTarget() {
    platform::CameraRig* rig = mainCamera.Get();
    platform::GameObject* ball = FindBallInPlay(engine());
    if (rig && ball) rig->AddTarget(*ball, 1, 1, 0, kBallLead);
}

void CameraManager::SetTarget(platform::GameObject& target) {
    platform::CameraRig* rig = mainCamera.Get();
    if (!rig) return;
    rig->RemoveAllTargets(0);
    rig->AddTarget(target, 1, 1, 0, {0, 0});
}

void CameraManager::ShakeCamera() {
    // A player who asked for less motion keeps a still camera through every bump and blast.
    if (engine().Service<PlayerOptions>().reduceMotion()) return;
    if (platform::CameraShake* shaker = shake.Get()) shaker->Shake();
}

void CameraManager::DropTargets() {
    if (platform::CameraRig* rig = mainCamera.Get()) rig->RemoveAllTargets(0);
}

void CameraManager::OnLevelStart() {
    SetTarget();
}

void CameraManager::OnLevelCompleted() {
    DropTargets();
}

void CameraManager::OnLevelFailed() {
    DropTargets();
}

void CameraManager::OnLevelRevive() {
    Invoke("SetTarget", kReviveFollowDelay, [this] { SetTarget(); });
    StartRoutine(CutToRevivedBall());
}

platform::Routine CameraManager::CutToRevivedBall() {
    // The level makes the new ball after this handler, in the same event.
    co_await platform::NextFrame{};
    platform::CameraRig* rig = mainCamera.Get();
    platform::GameObject* ball = FindBallInPlay(engine());
    if (rig && ball) rig->CutTo(glm::vec2(ball->transform().position()) + kBallLead);
}

// Time-attack and final-stage levels keep their camera through a switch.
void CameraManager::OnSwitchBall() {
    if (DataCentre::LevelType != EnumUtil::NORMAL) return;
    DropTargets();
    Invoke("SetTarget", kSwitchFollowDelay, [this] { SetTarget(); });
}

}  // namespace kippo::game
