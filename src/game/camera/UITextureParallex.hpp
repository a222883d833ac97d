#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// A texture and its identical clone, side by side, drifting left for ever: once the texture
// has travelled its own width both jump back, the texture to where it started and the clone
// just right of it, which looks exactly like the moment before. Used for the menus' clouds.
// The width is the widget's rect (or, in the world, the width of its cached picture).
class UITextureParallex : public platform::Component {
public:
    float ParallaxSpeed = 1;  // a tenth of this in local units a second
    platform::Handle<platform::GameObject> _clone;
    glm::vec3 _movement{0};
    glm::vec3 _initialPosition{0};
    float _width = 0;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace kippo::game
