#include "content/GameContent.hpp"

#include "content/BallTemplates.hpp"
#include "content/EventCatalogue.hpp"
#include "content/LevelCamera.hpp"
#include "content/LevelHud.hpp"
#include "content/LevelSceneParts.hpp"
#include "content/Scenes.hpp"
#include "content/ads/AdSettings.hpp"
#include "content/ads/HouseAdNetwork.hpp"
#include "content/levels/EnemyBuilders.hpp"
#include "content/levels/LevelLook.hpp"
#include "content/levels/MechanismBuilders.hpp"
#include "game/core/EventManager.hpp"
#include "game/levels/LevelFeedback.hpp"
#include "game/state/PlayerOptions.hpp"
#include "platform/device/AdNetwork.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {

void RegisterGameContent(platform::Engine& engine) {
    EventCatalogue::Register(engine.Service<game::EventManager>());
    auto& scenes = engine.scenes();
    scenes.Register(kFirstScene, BuildFirstScene);
    scenes.Register(kSplashScene, BuildSplashScene);
    scenes.Register(kMenuScene, BuildMenuScene);
    scenes.Register(kLevelScene, BuildLevelScene);
    if (AdSettings::kHouseNetwork)
        engine.Service<platform::AdNetworkService>().Install(std::make_unique<HouseAdNetwork>(engine));
    RegisterBallTemplates(engine);
    LevelLook::RegisterEffects(engine);
    RegisterLevelProps(engine);
    RegisterEnemyTemplates(engine);
    // The player's volumes count from the first sound on.
    engine.Service<game::PlayerOptions>().Apply();
    // The level scene's parts that are enabled before its level: add them here, in the order
    // camera, HUD, ball panel, parallax layers, tutorial. The HUD itself lives in the menu stack.
    // The ball row lives in the HUD; the tutorial is level content, built before the level's
    // session in the same batch.
    engine.Service<LevelSceneParts>().Add("Camera", BuildLevelCameraPart);
    engine.Service<LevelSceneParts>().Add("Hud", ShowHudForLevel);
    // Bursts and sounds at the level's milestones; it needs no "LevelStart".
    engine.Service<LevelSceneParts>().Add("Feedback", [](platform::Engine& e) {
        e.CreateObject("LevelFeedback").AddComponent<game::LevelFeedback>();
    });
}

}  // namespace kippo::content
