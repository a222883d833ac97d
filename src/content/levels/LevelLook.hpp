#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "content/levels/LevelMap.hpp"
#include "platform/render/Shape.hpp"

namespace kippo::platform {
class Engine;
class GameObject;
}  // namespace kippo::platform

namespace kippo::content {

// The colours of an episode's levels, by the map's theme ("DerezIdude", "Desert", "Forest").
struct LevelTheme {
    glm::vec4 skyTop, skyBottom;
    glm::vec4 grass, grassLight;
    glm::vec4 dirt, dirtDark;
    glm::vec4 leaves;
    // Ground no ball can jump from: stone of the world's own rock, so it stands apart from grass.
    glm::vec4 stone, stoneTop;

    // An unknown or empty theme draws as the first episode.
    static const LevelTheme& Named(std::string_view theme);
    // The map's theme under the map's own sky (`SkyTop`, `SkyBottom`) where it gives one.
    static LevelTheme Of(const LevelMap& map);
};

// The drawings of the level maps' things, made with shapes on the objects the builders make
// (no objects of their own, so a level's object count is the builders' alone). World units are
// metres; the ball is one across.
class LevelLook {
public:
    static void Ground(platform::GameObject& piece, const GroundShape& shape, const LevelTheme& theme);
    static void Star(platform::GameObject& star);
    // The pole and the cloth that the flag's animation raises.
    static void CheckPointFlag(platform::GameObject& pole, platform::GameObject& cloth);
    static void Goal(platform::GameObject& goal, glm::vec2 size);
    // Spikes along the bottom of a pit's zone.
    static void Pit(platform::GameObject& pit, glm::vec2 size);
    // A block that falls when the ball comes near: a crate.
    static void Block(platform::GameObject& block, glm::vec2 size);
    // Solid ground on a clock (`outline` around the object): wood; its Destroy fades it.
    static void TimedPlatform(platform::GameObject& platform, const std::vector<glm::vec2>& outline);
    // A decoration by its drawing's name, tinted, in `box` (a point's drawing takes its own size).
    static void Decoration(platform::GameObject& decoration, std::string_view drawing, LevelColor tint,
                           const LevelTheme& theme, glm::vec2 box, bool ownSize);
    // The rock under the whole level (on the ground's root), so no pit shows the sky beneath it,
    // and the ground that reaches an end of the map drawn on past it: a camera standing at the
    // end shows no sliver of sky down the screen's edge.
    static void Bedrock(platform::GameObject& ground, float mapWidth, const std::vector<GroundShape>& pieces,
                        const LevelTheme& theme);
    // The sky behind the level, carried by the camera; a camera that has one is repainted.
    static void Sky(platform::GameObject& camera, const LevelTheme& theme);

    // --- the mechanisms ---
    // A wheel of `radius` with spokes, so its spin shows.
    static void Wheel(platform::GameObject& wheel, float radius);
    // A plank turning about its middle.
    static void SpinningBar(platform::GameObject& bar, glm::vec2 size);
    // A steel platform with hazard stripes: it moves.
    static void MoverPlatform(platform::GameObject& platform, glm::vec2 size);
    static void Cart(platform::GameObject& cart, glm::vec2 size);
    // A rail with sleepers from `from` to `to`, around the rail object's origin.
    static void Rail(platform::GameObject& rail, glm::vec2 from, glm::vec2 to);
    static void TweenPlatform(platform::GameObject& platform, const std::vector<glm::vec2>& outline);
    // The peg a rope hangs from, and one link of `length`.
    static void RopeAnchor(platform::GameObject& anchor);
    static void RopeLink(platform::GameObject& link, float length);
    // Cracked stone: it is going soon.
    static void CrumblingBlock(platform::GameObject& block, const std::vector<glm::vec2>& outline);
    // A lever at the bottom of a switch zone of `size`.
    static void Lever(platform::GameObject& zone, glm::vec2 size);
    // A faint band with chevrons: right for a speed zone, up for a jump zone.
    static void BoostZone(platform::GameObject& zone, const std::vector<glm::vec2>& outline, glm::vec2 size, bool up);
    static void Water(platform::GameObject& zone, const std::vector<glm::vec2>& outline, glm::vec2 size);
    // A round stone, one across.
    static void Boulder(platform::GameObject& boulder, float radius);

    // "Effects/StarBurst", the sparkle a collected star leaves.
    static void RegisterEffects(platform::Engine& engine);

    // An effect template that throws out one burst of particles where it is made and then goes.
    struct Burst {
        const char* path;
        int count;
        float lifetime, speedMin, speedMax, spread, gravity, size;  // gravity: metres a second squared, up
        glm::vec4 start, end;
        platform::Shape shape;
        int sortingOrder;
    };
    static void RegisterBurst(platform::Engine& engine, const Burst& burst);
};

}  // namespace kippo::content
