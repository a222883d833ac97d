/*
 * Schedules the load on enabling; SceneName is read when the delay ends, not before.
 */
#include "game/core/LoadScene.hpp"

#include "platform/scene/Engine.hpp"

namespace kippo::game {

void LoadScene::OnEnable() {
    Invoke("LoadTheScene", Delay, [this] { engine().LoadScene(SceneName); });
}

}  // namespace kippo::game
