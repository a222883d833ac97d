#include "content/Scenes.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {

void BuildMenuScene(platform::Engine& engine) { engine.CreateObject("MenuRoot"); }

}  // namespace kippo::content
