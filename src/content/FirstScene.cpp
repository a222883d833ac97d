#include "content/GameContent.hpp"
#include "content/SaveProblemNotice.hpp"
#include "content/Scenes.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/core/LoadScene.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {

// The first scene brings the ads glue and hands over to "Splash" at once.
void BuildFirstScene(platform::Engine& engine) {
    engine.CreateObject("AdsManager").AddComponent<game::AdsManager>();
    BuildSaveProblemNotice(engine);
    auto& loader = engine.CreateObject("Bootstrap").AddComponent<game::LoadScene>();
    loader.SceneName = kSplashScene;
    loader.Delay = 0;
}

}  // namespace kippo::content
