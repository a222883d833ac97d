#pragma once

#include <vector>

#include "game/menus/IMenuController.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Routine.hpp"

namespace kippo::game {

// The result of a finished level: its stars one by one, an interstitial shortly after it opens,
// the rate prompt every third level end, and the ways on (replay, next level, home). The level
// session has already scored and saved the attempt; this menu only shows it. Root menu: the
// back key is ignored.
class LevelCompleteMenu : public IMenuController {
public:
    platform::Handle<IMenuController> hud;
    platform::Handle<IMenuController> home;
    platform::Handle<platform::GameObject> rewardButton;
    platform::Handle<platform::GameObject> StarsParent;
    std::vector<platform::Handle<platform::GameObject>> stars;  // the three result stars, in order
    platform::Handle<platform::GameObject> RateOBJ;

    void ReplayLevel();
    void RestartLevel() { ReplayLevel(); }
    // Home after the last level of the episode.
    void NextLevel();
    void LoadNextLevel() { NextLevel(); }
    void ReturnHome();
    void GoHome() { ReturnHome(); }
    void ActiveHud();
    void ActivateHome();
    void ShowAd();
    void GetFreeGems();
    platform::Routine StarsAnimation();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override {}
};

}  // namespace kippo::game
