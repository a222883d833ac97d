#include "content/EventCatalogue.hpp"
#include "content/MenuBackdrops.hpp"
#include "content/MenuStack.hpp"
#include "content/Scenes.hpp"
#include "content/SoundTable.hpp"
#include "content/ads/AdScreens.hpp"
#include "game/ads/InternetChecker.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Splash.hpp"
#include "game/session/SessionManager.hpp"
#include "platform/device/AdNetwork.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {

// "Splash" brings the first copies of the singletons and starts the game after its wait.
void BuildSplashScene(platform::Engine& engine) {
    auto& manager = engine.CreateObject("GameManager").AddComponent<game::GameManager>();
    EventCatalogue::SetLists(manager);
    manager.gameSettings.isDevelopmentBuild = true;

    // Loads the saved game when enabled, before anything reads it.
    engine.CreateObject("SessionManager").AddComponent<game::SessionManager>();
    // After the GameManager, whose bus it subscribes to when enabled.
    engine.CreateObject("SoundManager").AddComponent<game::SoundManager>().sounds = SoundTable();

    // After the GameManager too: the menu manager listens for the scene events.
    BuildMenuStack(engine);

    // Only an ad network that needs the internet makes a lost connection stop the game: the
    // house network needs none, so a player offline plays on.
    if (engine.Service<platform::AdNetworkService>().network().NeedsConnection()) {
        auto& checker = engine.CreateObject("InternetChecker").AddComponent<game::InternetChecker>();
        BuildNoInternetPanel(engine, checker);
    }

    BuildTitleScreen(engine);
    engine.CreateObject("Splash").AddComponent<game::Splash>();
}

}  // namespace kippo::content
