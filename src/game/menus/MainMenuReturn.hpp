#pragma once

#include <string>

#include "game/core/EventManager.hpp"
#include "platform/scene/Component.hpp"

namespace kippo::game {

// Takes the player from a level that cannot be played back to the main menu, and tells them why.
// The level was chosen a moment ago: its load sequence and the switch to the HUD may still be
// running, and the menu scene's own load follows. Once the menu scene is there (its first
// "SceneLoaded"), the HUD or whatever menu is on top gives way to the main menu, which the
// "Initialize" after it shows, with focus and the notice over it. Then the object goes.
// Its object must survive scene loads; Start() makes it so.
class MainMenuReturn : public platform::Component {
public:
    std::string notice;  // what the player is told

    // Makes one, which loads the menu scene through the GameManager's loading sequence.
    static void Start(platform::Engine& engine, std::string notice);

    void OnSceneLoaded();
    void OnInitialize();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool mainMenuOnTop_ = false;
};

}  // namespace kippo::game
