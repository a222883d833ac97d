#include "content/GameContent.hpp"
#include "content/Scenes.hpp"
#include "game/audio/MusicPlayer.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {

void BuildMenuScene(platform::Engine& engine) {
    engine.CreateObject("MenuRoot");
    engine.CreateObject("MusicPlayer").AddComponent<game::MusicPlayer>().MusicName = kMenuScene;
}

}  // namespace kippo::content
