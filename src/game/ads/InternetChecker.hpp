#pragma once

#include "game/core/Singleton.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Routine.hpp"

namespace kippo::game {

// Watches the connection once a second, for an ad network that needs it. Without one it shows
// the blocking no-connection panel, which stays up until the player restarts the game from it;
// a connection that comes back does not hide it.
class InternetChecker : public Singleton<InternetChecker> {
public:
    platform::Handle<platform::GameObject> panel;

    void CheckInternet();
    // The panel's button: the menus and the ads glue are made anew from the first scene.
    void RestartApplication();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Routine LoadFirstScene();
};

}  // namespace kippo::game
