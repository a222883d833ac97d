#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "content/MenuLook.hpp"

namespace kippo::game {
class ZoBallInterface;
}

namespace kippo::platform {
class Engine;
class GameObject;
}  // namespace kippo::platform

namespace kippo::content {

// A ball character's colours: its body, the darker rim round it and its spots. The one table
// that the level, the ball row, the roster, the store and the other menus all draw the balls
// from, so a ball looks the same wherever the player meets it.
struct BallPalette {
    std::string_view name;
    glm::vec4 body;
    glm::vec4 rim;
    glm::vec4 spots;
};
// By ball name or by ball id; an unknown ball is drawn in `Kippo`'s colours.
const BallPalette& BallPaletteOf(std::string_view name);
const BallPalette& BallPaletteOf(int ballId);

// The drawing of a ball: its body in the character's colours with markings that turn with it
// (so the spin shows), and its four faces (at rest, happy, sad, surprised) on the face objects,
// which stay upright while the ball rolls. The controller shows one face at a time.
void DrawBall(game::ZoBallInterface& ball, std::string_view name);

// The same ball at rest as a menu picture in `place`, with the face it wears in play when
// rolling along or when it has lost. The body is the Image of the returned object; its markings
// and face are drawn over it.
enum class BallFace { Smile, Sad };
platform::GameObject& BallPicture(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                                  int ballId, look::Place place, BallFace face = BallFace::Smile);

// The ball's power button on its PowerUpMenu object: a canvas of its own with the button next
// to the HUD's jump button. The button is the control kPowerUpControl; pressing it runs
// `specialMove`. Hidden with its menu, it takes no presses. It shows the `coolDown` seconds of
// the ball's power coming back (PowerButtonCharge).
void DrawPowerUpMenu(platform::GameObject& menu, std::function<void()> specialMove, double coolDown);

}  // namespace kippo::content
