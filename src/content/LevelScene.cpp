#include "content/GameContent.hpp"
#include "content/Scenes.hpp"
#include "game/audio/MusicPlayer.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {

void BuildLevelScene(platform::Engine& engine) {
    engine.CreateObject("LevelRoot");
    engine.CreateObject("MusicPlayer").AddComponent<game::MusicPlayer>().MusicName = kLevelScene;
}

}  // namespace kippo::content
