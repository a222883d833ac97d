#include "content/Scenes.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {

void BuildLevelScene(platform::Engine& engine) { engine.CreateObject("LevelRoot"); }

}  // namespace kippo::content
