#pragma once

#include "game/levels/LevelController.hpp"

namespace kippo::game {

// The level chooser of one episode. When enabled it subscribes, switches every level object
// off and the one of DataCentre::currentLevel on. It counts every level end into
// ConsecutiveCompleteCount and, 0.3 s after a completion, records the best stars of the level
// in StarEarned[StartingLevelID + currentLevel - 1] and saves.
class ZoLevelController : public LevelController {
public:
    // The 1-based StarEarned slot of this controller's first level: (episode - 1) x 20 + 1,
    // so that each episode records into its own twenty slots.
    int StartingLevelID = 1;
    int EndingLevelID = 20;  // kept for the scene data; nothing reads it

    static constexpr double kUpdateStarsDelay = 0.3;

    void InitializeLevel() override;
    void OnLevelFail() override;
    void OnLevelComplete() override;

    void DisableAllZoLevels();
    void UpdateStars();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kippo::game
