#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/Shape.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/ui/Image.hpp"

namespace kippo::game {

// The line-up strip under the roster: every frame its four pictures show the balls of panel
// slots 1 to 4 (slot 0, the ball a level starts with, is not shown), each by the picture named
// after the ball; a ball the player does not own shows faded, with its padlock.
class ZoMenuBallMyTeam : public platform::Component {
public:
    platform::Handle<platform::Image> Ball1;
    platform::Handle<platform::Image> Ball2;
    platform::Handle<platform::Image> Ball3;
    platform::Handle<platform::Image> Ball4;
    // Shown over a slot whose ball is not owned; each may be unset.
    std::array<platform::Handle<platform::GameObject>, 4> Locks;

    // The pictures the strip can show, by ball name.
    struct Sprite {
        std::string name;
        platform::Shape shape;
        glm::vec4 color{1};
    };
    std::vector<Sprite> sprites;

    // The name of the picture each of the four shows; empty before the first frame.
    const std::array<std::string, 4>& shown() const { return shown_; }

protected:
    void Update() override;

private:
    std::array<std::string, 4> shown_;
    std::array<bool, 4> shownOwned_{};
};

}  // namespace kippo::game
