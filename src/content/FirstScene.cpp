#include "content/GameContent.hpp"
#include "content/Scenes.hpp"
#include "game/core/LoadScene.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {

// The first scene hands over to "Splash" at once.
void BuildFirstScene(platform::Engine& engine) {
    auto& loader = engine.CreateObject("Bootstrap").AddComponent<game::LoadScene>();
    loader.SceneName = kSplashScene;
    loader.Delay = 0;
}

}  // namespace kippo::content
