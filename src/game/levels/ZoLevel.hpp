#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "game/core/EnumUtil.hpp"
#include "game/levels/Level.hpp"

namespace kippo::game {

// One attempt at a normal level. When enabled it marks the level kind, subscribes, creates
// "Balls/Kippo" at StartingPoint, resets the attempt's counters and raises "LevelStart".
// It counts stars and hits (the third hit raises "LevelFailed"), swaps the ball in place when
// the player switches, respawns Kippo at the last checkpoint on a revive, and on completion
// unlocks the next level, saves, rates the attempt and pays the coins.
class ZoLevel : public Level {
public:
    int TotalStarsToCollect = 1;  // stars the level holds; must be positive
    int starsCollected = 0;
    platform::Handle<platform::GameObject> currentBall;

    void InitializeLevel();
    void OnCollectedStar();
    // Rates the attempt into DataCentre::clearLevelStarEarned and pays the coin award.
    virtual void FinalResults();
    void OnSwitchBall();
    void OnPlayerHurt();

    void OnLevelStart() override;
    void OnLevelRevive() override;
    void OnLevelComplete() override;
    void OnCheckPointCrossed() override;

    // 3 for every star, 2 from half of them, 1 from a quarter, else 0. The share is taken in
    // 32-bit floating point, so 1 of 4 is exactly 25 and rates 1; more stars than the total
    // is above 100 and rates 2. A total below 1 rates 0.
    static int RatingFor(int stars, int total);

    // Whether this level counts the stars its ball collects (the HUD shows the count only then).
    bool CountsStars() const { return IsNormalLevel(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual EnumUtil::LevelType StartingLevelType() const { return EnumUtil::NORMAL; }
    // A normal level counts stars, sounds its checkpoints, respawns on a revive and unlocks
    // the next level. The time-attack and final levels do none of it.
    virtual bool IsNormalLevel() const { return true; }
    // Stores the rating and, when `payCoins`, adds the level's coin award to the run's
    // running total LevelCompleteCoins, then that whole total to Coins.
    void Award(int rating, bool payCoins);

private:
    void SpawnBall(std::string_view ballName, glm::vec3 position);
    void DestroyBall();
    glm::vec3 RespawnPosition() const;
};

}  // namespace kippo::game
