#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/LevelMap.hpp"

namespace kippo::platform {
class Engine;
class GameObject;
class Picture;
}  // namespace kippo::platform

namespace kippo::content {

// One background layer of a level: a cached picture behind everything the level holds, moved by
// one of the four background components. The theme's default layers and the Background/*
// objects a designer places in a map are both made from these.
struct BackdropLayer {
    enum class Driver {
        Tiles,      // ZoBGParallex: a ring of tiles riding with the camera, stepped as it moves
        Limited,    // BGParallexLimited: follows the ball within a range, speed-limited
        Scrolling,  // ParralaxScrolling: x a multiple of the camera's aim
        Drift,      // UITextureParallex: riding with the camera, drifting left with time
    };
    Driver driver = Driver::Scrolling;
    std::string drawing;
    int order = 0;       // among the background layers: lower is farther
    glm::vec2 at{0, 0};  // Limited: world position; the others: from the camera's centre at the start
    LevelColor tint;
    // Tiles
    int count = 4;
    bool inverse = true;
    float speed = 1;
    float moveFactor = 0.05f;
    float offSet = 0.01f;
    float offSetResetTimmer = 0.5f;
    // Limited
    glm::vec2 limits{0, 0};
    bool randomize = false;
    // Scrolling
    float scale = 0.5f;
    float xOffset = 0;
    // Drift
    float driftSpeed = 3;
};

// The background layers of the level worlds.
class LevelBackdrop {
public:
    // The drawings a layer can show; a map names one in its Background/* objects.
    static const std::vector<std::string>& Drawings();
    // The drawing as one picture (made once, shared by every layer showing it); the base line
    // of hills is at y = 0, ground-riding drawings reach down to `-depth`.
    static std::shared_ptr<const platform::Picture> Drawing(std::string_view name);
    // How far apart copies of a drawing are laid side by side (its seamless width).
    static float Period(std::string_view name);

    // The theme's layers when a map places none; `ground` is the height of the ground where the
    // ball starts, `start` the ball's start and `mapWidth` the map's length.
    static std::vector<BackdropLayer> Defaults(std::string_view theme, glm::vec2 start, float mapWidth);

    // Makes one layer under `parent` (the level object); all but the ball-following layers go
    // under the level camera when there is one, so they keep their height on screen. Returns
    // the layer's root object.
    static platform::GameObject& Build(platform::Engine& engine, platform::GameObject& parent,
                                       const BackdropLayer& layer);
};

}  // namespace kippo::content
