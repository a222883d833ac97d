#include "content/GameContent.hpp"

#include "content/BallTemplates.hpp"
#include "content/Scenes.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {

void RegisterGameContent(platform::Engine& engine) {
    auto& scenes = engine.scenes();
    scenes.Register(kFirstScene, BuildFirstScene);
    scenes.Register(kSplashScene, BuildSplashScene);
    scenes.Register(kMenuScene, BuildMenuScene);
    scenes.Register(kLevelScene, BuildLevelScene);
    RegisterBallTemplates(engine);
}

}  // namespace kippo::content
