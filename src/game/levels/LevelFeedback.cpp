#include "game/levels/LevelFeedback.hpp"

#include "game/audio/SoundManager.hpp"
#include "game/core/BallTags.hpp"
#include "game/core/GameManager.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {
namespace {

// The level-failed menu hides this long after the revive: the sparkles start as it goes.
constexpr double kReviveShowDelay = 0.1;

}  // namespace

void LevelFeedback::OnEnable() {
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelCheckPointCrossed", this, &LevelFeedback::OnCheckPointCrossed);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelComplete", this, &LevelFeedback::OnLevelComplete);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &LevelFeedback::OnLevelRevive);
}

void LevelFeedback::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelCheckPointCrossed", this, &LevelFeedback::OnCheckPointCrossed);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelComplete", this, &LevelFeedback::OnLevelComplete);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &LevelFeedback::OnLevelRevive);
}

void LevelFeedback::OnCheckPointCrossed() { BurstAtBall(checkPointEffect); }

void LevelFeedback::OnLevelComplete() {
    BurstAtBall(goalEffect);
    Play(goalSound);
}

void LevelFeedback::OnLevelRevive() { StartRoutine(ShowRevivedBall()); }

platform::Routine LevelFeedback::ShowRevivedBall() {
    // The level makes the new ball in the same event; the old one goes at the end of the frame.
    co_await platform::WaitForSeconds{kReviveShowDelay};
    BurstAtBall(reviveEffect);
    Play(reviveSound);
}

void LevelFeedback::BurstAtBall(const std::string& effect) {
    if (effect.empty() || !engine().templates().Contains(effect)) return;
    if (platform::GameObject* ball = FindBallInPlay(engine())) engine().Instantiate(effect, ball->transform().position());
}

void LevelFeedback::Play(const std::string& sound) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sound, 0);
}

}  // namespace kippo::game
