/*
 * Runs a level attempt by answering events on the level, player and input channels. Enabling it
 * subscribes the handlers, then InitializeLevel places the ball, resets the counters and raises
 * "LevelStart". Stars and hits then change counters, some kept here and some in DataCentre, where
 * other components read them too. Completion goes through the virtual FinalResults into Award, so
 * a variant can rate and pay differently while sharing the rest. Each ball change destroys the
 * current ball before spawning the next, so currentBall holds at most one.
 */
#include "game/levels/ZoLevel.hpp"

#include <string>

#include "game/audio/SoundManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameShape.hpp"
#include "game/core/MessageBox.hpp"
#include "game/state/DataCentre.hpp"
#include "game/state/Wallet.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {
namespace {

constexpr const char* kBallPath = "Balls/";
constexpr int kHurtLives = 3;

// One row of the table that OnEnable and OnDisable both walk, so every handler subscribed from it
// is also unsubscribed. Add a new level event there rather than in one of the two methods.
struct Subscription {
    EnumUtil::EventTye channel;
    const char* name;
    void (ZoLevel::*handler)();
};

// The level handlers are virtual: subscribed here, they reach the variant's overrides.
const Subscription kSubscriptions[] = {
    {EnumUtil::LEVEL_EVENT, "LevelStart", &ZoLevel::OnLevelStart},
    {EnumUtil::LEVEL_EVENT, "LevelFailed", &ZoLevel::OnLevelFail},
    {EnumUtil::LEVEL_EVENT, "LevelRevive", &ZoLevel::OnLevelRevive},
    {EnumUtil::LEVEL_EVENT, "LevelComplete", &ZoLevel::OnLevelComplete},
    {EnumUtil::LEVEL_EVENT, "LevelCheckPointCrossed", &ZoLevel::OnCheckPointCrossed},
    {EnumUtil::PLAYER_EVENT, "CollectedStar", &ZoLevel::OnCollectedStar},
    {EnumUtil::PLAYER_EVENT, "PlayerHurt", &ZoLevel::OnPlayerHurt},
    {EnumUtil::INPUT_EVENT, "SwitchBall", &ZoLevel::OnSwitchBall},
};

void PlaySound(std::string_view name) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(name, 0);
}

}  // namespace

// The order matters: the level type is stored and the handlers are subscribed before
// InitializeLevel raises "LevelStart", so this level hears its own start event and listeners find
// the type already set.
void ZoLevel::OnEnable() {
    Level::OnEnable();
    DataCentre::LevelType = StartingLevelType();
    for (const Subscription& s : kSubscriptions) SubscribeEvent(s.channel, s.name, this, s.handler);
    InitializeLevel();
}

void ZoLevel::OnDisable() {
    for (const Subscription& s : kSubscriptions) UnSubscribeEvent(s.channel, s.name, this, s.handler);
    Level::OnDisable();
}

void ZoLevel::InitializeLevel() {
    // A level switched on again must not leave its earlier ball rolling beside the new one.
    DestroyBall();
    const platform::GameObject* start = StartingPoint.Get();
    // A missing starting point is reported but does not stop the level: the ball then appears at
    // the world origin.
    if (!start) MessageBox::ShowError("level \"" + gameObject().name() + "\" has no starting point");
    SpawnBall(DataCentre::Balls[0], start ? start->transform().position() : glm::vec3(0));
    if (IsNormalLevel()) starsCollected = 0;
    DataCentre::clearedCheckPoints = 0;
    DataCentre::clearLevelStarEarned = 0;
    DataCentre::BallHurtLives = kHurtLives;
    // Raised last, so listeners find the new ball in place and the checkpoint count, rating and
    // lives already reset.
    TriggerEvent(EnumUtil::LEVEL_EVENT, "LevelStart");
}

void ZoLevel::OnLevelStart() {
    DataCentre::LevelLostCounter = 0;
}

void ZoLevel::OnCollectedStar() {
    if (!IsNormalLevel()) return;
    ++starsCollected;
    PlaySound("CollectStar");
}

void ZoLevel::OnCheckPointCrossed() {
    if (IsNormalLevel()) PlaySound("CheckPoint");
}

void ZoLevel::OnPlayerHurt() {
    // Only the hit that takes the last life fails the level; later hits raise nothing.
    if (--DataCentre::BallHurtLives == 0) TriggerEvent(EnumUtil::LEVEL_EVENT, "LevelFailed");
}

// Replaces the ball by the one at index currentBallID, which must be set before the event is
// raised. An ID outside the list is reported and leaves the ball in play untouched.
void ZoLevel::OnSwitchBall() {
    int id = DataCentre::currentBallID;
    if (id < 0 || id >= static_cast<int>(DataCentre::Balls.size())) {
        MessageBox::ShowError("SwitchBall: no ball with id " + std::to_string(id));
        return;
    }
    const platform::GameObject* ball = currentBall.Get();
    const platform::GameObject* start = StartingPoint.Get();
    // Read before DestroyBall, which empties the handle. Without a live ball the starting point is
    // used, and without that the origin.
    glm::vec3 at = ball ? ball->transform().position() : start ? start->transform().position() : glm::vec3(0);
    DestroyBall();
    SpawnBall(DataCentre::Balls[id], at);
}

// Restores the lives but keeps the collected stars and clearedCheckPoints, which RespawnPosition
// needs to find the place to go on from.
void ZoLevel::OnLevelRevive() {
    if (!IsNormalLevel()) return;
    DataCentre::BallHurtLives = kHurtLives;
    DestroyBall();
    // A revived attempt always goes on with Kippo, whichever ball was in play.
    SpawnBall(DataCentre::Balls[0], RespawnPosition());
}

void ZoLevel::OnLevelComplete() {
    if (IsNormalLevel()) {
        // Episodes count from 1 and the list from 0. currentLevel counts from 0, so finishing
        // level 4 has currentLevel 3: an unlock count of 4 becomes 5, while a count of 7 stays,
        // because replaying an earlier level opens nothing.
        int episode = DataCentre::currentEpisode - 1;
        if (episode >= 0 && episode < static_cast<int>(DataCentre::UnlockLevels.size()) &&
            DataCentre::UnlockLevels[episode] == DataCentre::currentLevel + 1) {
            ++DataCentre::UnlockLevels[episode];
        }
        DataCentre::Save();
    }
    FinalResults();
}

void ZoLevel::FinalResults() {
    if (TotalStarsToCollect < 1)
        MessageBox::ShowError("level \"" + gameObject().name() + "\" has no stars to collect: rated 0");
    Award(RatingFor(starsCollected, TotalStarsToCollect), true);
}

int ZoLevel::RatingFor(int stars, int total) {
    if (total < 1) return 0;
    // 3 of 7 gives about 42.9 and rates 1. Equal counts divide to exactly 1, so the comparison
    // with 100 holds for a full set.
    float percent = static_cast<float>(stars) / static_cast<float>(total) * 100.0f;
    if (percent == 100.0f) return 3;
    if (percent >= 50.0f) return 2;
    if (percent >= 25.0f) return 1;
    return 0;
}

void ZoLevel::Award(int rating, bool payCoins) {
    DataCentre::clearLevelStarEarned = rating;
    if (!payCoins) return;
    // The running total of the run is paid again on every completion, not only this award.
    DataCentre::LevelCompleteCoins = Wallet::Add(DataCentre::LevelCompleteCoins,
                                                 GameShape::CoinAward(DataCentre::currentLevel + 1, rating));
    // Uses the total just updated above, so this completion's award is already in it.
    DataCentre::Coins = Wallet::Add(DataCentre::Coins, DataCentre::LevelCompleteCoins);
}

void ZoLevel::SpawnBall(std::string_view ballName, glm::vec3 position) {
    currentBall = engine().Instantiate(kBallPath + std::string(ballName), position);
}

// Does nothing when the ball is already gone, so callers need not check first.
void ZoLevel::DestroyBall() {
    platform::GameObject* ball = currentBall.Get();
    if (!ball) return;
    // Off at once, so its body leaves the world before the new ball appears where it stood.
    ball->SetActive(false);
    engine().Destroy(*ball);
    currentBall.Reset();
}

glm::vec3 ZoLevel::RespawnPosition() const {
    // The count is 1-based and the list 0-based: after checkpoint 2 the ball returns to
    // CheckPoints[1]. A count of 0 goes quietly to the starting point; a count past the list or an
    // empty entry is reported first.
    int reached = DataCentre::clearedCheckPoints;
    if (reached >= 1) {
        if (reached <= static_cast<int>(CheckPoints.size()) && CheckPoints[reached - 1])
            return CheckPoints[reached - 1]->transform().position();
        MessageBox::ShowError("level \"" + gameObject().name() + "\" has no respawn point for checkpoint " +
                              std::to_string(reached) + ": the ball starts again at the starting point");
    }
    const platform::GameObject* start = StartingPoint.Get();
    return start ? start->transform().position() : glm::vec3(0);
}

}  // namespace kippo::game
