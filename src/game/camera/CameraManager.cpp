#include "game/camera/CameraManager.hpp"

#include "game/core/BallTags.hpp"
#include "game/core/GameManager.hpp"
#include "game/state/DataCentre.hpp"
#include "game/state/PlayerOptions.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/CameraView.hpp"
#include "platform/render/Screen.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::game {
namespace {

constexpr double kReviveFollowDelay = 0.5;  // the revived ball is made at its checkpoint first
constexpr double kSwitchFollowDelay = 0.3;  // the new ball replaces the old one first
// A ball that moved faster than this in one physics step was put somewhere (a checkpoint, a
// pipe's end), not thrown: the step is not taken for its speed.
constexpr float kTeleportSpeed = 60;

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
    if (!rig || !ball) return;
    rig->AddTarget(*ball, 1, 1, 0, lead_.offset());
    Follow(ball);
}

void CameraManager::SetTarget(platform::GameObject& target) {
    platform::CameraRig* rig = mainCamera.Get();
    if (!rig) return;
    rig->RemoveAllTargets(0);
    rig->AddTarget(target, 1, 1, 0, {0, 0});
    Follow(nullptr);
}

void CameraManager::Follow(platform::GameObject* ball) {
    if (ball != ball_.Get()) ballMeasured_ = false;
    ball_ = ball;
}

bool CameraManager::BallFrozen() const {
    platform::GameObject* ball = ball_.Get();
    const platform::Rigidbody2D* body = ball ? ball->GetComponent<platform::Rigidbody2D>() : nullptr;
    return body && !body->simulated();
}

void CameraManager::FixedUpdate() {
    platform::GameObject* ball = ball_.Get();
    if (!ball) {
        ballMeasured_ = false;
        ballVelocity_ = {0, 0};
        return;
    }
    // A paused or frozen ball keeps the speed it had, so the view holds until it moves again.
    if (BallFrozen()) return;
    glm::vec2 at = glm::vec2(ball->transform().position());
    double step = engine().time().fixedDeltaTime;
    if (ballMeasured_ && step > 0) {
        glm::vec2 velocity = (at - ballWas_) / static_cast<float>(step);
        if (glm::length(velocity) < kTeleportSpeed) ballVelocity_ = velocity;
    } else {
        ballVelocity_ = {0, 0};
    }
    ballWas_ = at;
    ballMeasured_ = true;
}

void CameraManager::Update() {
    platform::GameObject* ball = ball_.Get();
    if (BallFrozen()) return;
    platform::CameraRig* rig = mainCamera.Get();
    if (rig && rig->usualViewHeight() > 0) {
        glm::vec2 screen = engine().Service<platform::Screen>().size();
        lead_.SetHalfViewWidth(0.5f * platform::CameraView({0, 0}, rig->usualViewHeight(), screen).visibleSize().x);
    }
    // With no ball followed (the level is over, a boss arena holds the view, a switch is under
    // way) the view eases back to the usual one.
    lead_.Step(ball ? ballVelocity_ : glm::vec2(0), engine().time().deltaTime);
    if (!rig) return;
    if (ball) rig->SetTargetOffset(*ball, lead_.offset());
    rig->SetViewScale(lead_.viewScale());
}

void CameraManager::ShakeCamera() {
    // A player who asked for less motion keeps a still camera through every bump and blast.
    if (engine().Service<PlayerOptions>().reduceMotion()) return;
    if (platform::CameraShake* shaker = shake.Get()) shaker->Shake();
}

void CameraManager::DropTargets() {
    if (platform::CameraRig* rig = mainCamera.Get()) rig->RemoveAllTargets(0);
    Follow(nullptr);
}

void CameraManager::OnLevelStart() {
    lead_.Reset();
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
    lead_.Reset();
    if (rig) rig->SetViewScale(lead_.viewScale());  // first: the cut keeps the usual view within the bounds
    if (rig && ball) rig->CutTo(glm::vec2(ball->transform().position()) + lead_.offset());
}

// Time-attack and final-stage levels keep their camera through a switch.
void CameraManager::OnSwitchBall() {
    if (DataCentre::LevelType != EnumUtil::NORMAL) return;
    DropTargets();
    Invoke("SetTarget", kSwitchFollowDelay, [this] { SetTarget(); });
}

}  // namespace kippo::game
