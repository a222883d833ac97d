/*
 * Sets up the menu scene's backdrop and music only; the menus themselves come from BuildMenuStack
 * and outlive scene loads.
 */
#include "content/GameContent.hpp"
#include "content/MenuBackdrops.hpp"
#include "content/Scenes.hpp"
#include "game/audio/MusicPlayer.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {

void BuildMenuScene(platform::Engine& engine) {
    engine.CreateObject("MenuRoot");
    BuildWorldMapBackdrop(engine);
    // Menu() in MusicTracks.cpp names its track with this same constant.
    engine.CreateObject("MusicPlayer").AddComponent<game::MusicPlayer>().MusicName = kMenuScene;
}

}  // namespace kippo::content
