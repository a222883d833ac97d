#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string_view>

namespace kippo::game {
class ZoBallInterface;
}

namespace kippo::platform {
class GameObject;
}

namespace kippo::content {

// A character's colours: its body, the darker rim round it and its spots.
struct BallPalette {
    std::string_view name;
    glm::vec4 body;
    glm::vec4 rim;
    glm::vec4 spots;
};
const BallPalette& BallPaletteOf(std::string_view name);

// The drawing of a ball: its body in the character's colours with markings that turn with it
// (so the spin shows), and its four faces (at rest, happy, sad, surprised) on the face objects,
// which stay upright while the ball rolls. The controller shows one face at a time.
void DrawBall(game::ZoBallInterface& ball, std::string_view name);

// The ball's power button on its PowerUpMenu object: a canvas of its own with the button next
// to the HUD's jump button. The button is the control kPowerUpControl; pressing it runs
// `specialMove`. Hidden with its menu, it takes no presses.
void DrawPowerUpMenu(platform::GameObject& menu, std::function<void()> specialMove);

}  // namespace kippo::content
