#pragma once

#include <glm/glm.hpp>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/anim/CameraCinematic.hpp"

namespace kippo::platform {
class Engine;
class GameObject;
}  // namespace kippo::platform

namespace kippo::game {
class CameraManager;
class CenematicPlayer;
class ZoChangeCameraTarget;
}  // namespace kippo::game

namespace kippo::content {

struct LevelTheme;

// What a level tells its camera: where it starts, the x range within which it follows the ball
// and the theme of its sky.
struct LevelCameraSettings {
    glm::vec2 start{0, 0};
    float minX = std::numeric_limits<float>::lowest();
    float maxX = std::numeric_limits<float>::max();
    float viewHeight = kLevelViewHeight;
    std::string_view theme;

    static constexpr float kLevelViewHeight = 10;  // world units from the bottom of the screen to the top
};

// The level camera: the world camera with its rig and shake, the game's glue that follows the
// ball through the level's events, and the level's bounds. Built by the level scene before the
// level object, so it hears "LevelStart".
game::CameraManager& BuildLevelCamera(platform::Engine& engine, const LevelCameraSettings& settings = {});

// The level scene's camera part: the level camera under the sky of the episode being played.
void BuildLevelCameraPart(platform::Engine& engine);

// Once a level's map is read: the camera's sky takes the level's colours (its theme's, or the
// map's own sky).
void PaintLevelSky(platform::Engine& engine, const LevelTheme& theme);

// Once a level's content is built: the camera starts where the ball does (with its lead), and
// never shows past the level's edges (`low` to `high`), at any screen size.
void FrameLevelCamera(platform::Engine& engine, glm::vec2 ballStart, glm::vec2 low, glm::vec2 high);

// A trigger zone (`size` around `centre`) that plays a cinematic through `targets` the first
// time the ball enters it.
game::CenematicPlayer& BuildCinematicZone(platform::Engine& engine, glm::vec2 centre, glm::vec2 size,
                                          std::vector<platform::CinematicTarget> targets, double endDuration = 1);

// A trigger zone that locks the camera onto `target` (the boss arena) when the ball enters.
game::ZoChangeCameraTarget& BuildCameraTargetZone(platform::Engine& engine, glm::vec2 centre, glm::vec2 size,
                                                  game::CameraManager& camera, platform::GameObject& target);

}  // namespace kippo::content
