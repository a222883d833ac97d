#pragma once

#include "platform/scene/Component.hpp"

namespace kippo::game {

// `--level E-L`: once the game has started (the menu finished its loading sequence), sets
// currentEpisode and currentLevel and loads "DerezIdude" through the GameManager's loading
// sequence, as the level selection would. It acts once. Its object must survive scene loads.
class LevelShortcut : public platform::Component {
public:
    int episode = 1;  // 1 to 3
    int level = 1;    // 1 to 20, as the player counts them

    void OnInitialize();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool done_ = false;
};

}  // namespace kippo::game
