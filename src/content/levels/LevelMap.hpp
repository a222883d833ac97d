#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace kippo::content {

// Tiled draws in pixels with y pointing down; the world is in metres with y pointing up and
// its origin at the bottom-left corner of the map.
inline constexpr float kPixelsPerMetre = 32.0f;

// Which level component the map's level object gets: `ZoLevel`, `ZoTimeAttackLevel`, `ZoFinalLevel`.
enum class LevelKind { Normal, TimeAttack, FinalStage };

std::string_view LevelKindName(LevelKind kind);  // "Normal", "TimeAttack", "FinalStage"

struct LevelColor {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const LevelColor&) const = default;
};

// A reference to another object of the same map by its Tiled id; 0 when unset.
struct ObjectRef {
    int id = 0;
    bool operator==(const ObjectRef&) const = default;
};

// A typed property value. Strings carry string, file and choice fields; the list carries tag lists.
using LevelValue = std::variant<std::string, int, double, bool, LevelColor, ObjectRef, std::vector<std::string>>;
using LevelProperties = std::map<std::string, LevelValue, std::less<>>;

// What the designer drew. Points stand for the box of their template's default size.
enum class ShapeKind { Point, Rectangle, Ellipse, Polygon };

// One placed object, in world units. After a successful load every field of its template is
// present (the map's value or the default), with the type the template gives it.
struct LevelObject {
    int id = 0;
    std::string templateName;  // resource path, "Level/Star"
    std::string name;
    std::string layer;  // the Tiled object layer it was drawn on
    ShapeKind shape = ShapeKind::Point;
    glm::vec2 position{0.0f};        // centre of a point, rectangle or ellipse; a polygon's Tiled origin
    glm::vec2 size{0.0f};            // width and height of the unrotated box; a polygon's bounding box
    float rotation = 0.0f;           // radians, counter-clockwise
    std::vector<glm::vec2> outline;  // corners in world units, counter-clockwise (not for ellipses)
    LevelProperties properties;

    // Typed reads that fall back to an empty value when the field is missing or of another type.
    const LevelValue* Find(std::string_view field) const;
    int Int(std::string_view field) const;
    float Float(std::string_view field) const;  // an int field reads as float too
    bool Bool(std::string_view field) const;
    const std::string& String(std::string_view field) const;
    LevelColor Color(std::string_view field) const;
    int Ref(std::string_view field) const;  // the referenced object's id, 0 when unset
    const std::vector<std::string>& Tags(std::string_view field) const;
};

// A static collider of the ground layer: a closed, simple, counter-clockwise outline.
struct GroundShape {
    int id = 0;
    bool box = false;  // drawn as a rectangle (the outline is its four corners)
    std::vector<glm::vec2> outline;
    std::string physicsLayer;  // "Default" or "NonJumpable": landing on NonJumpable keeps the jump lock
    std::string tag;           // "Untagged", or a tag the ball reacts to ("Enemy", "SpeedUp"...)
};

// A level map that passed every check of the loader; the game trusts it as it is.
struct LevelMap {
    std::string file;
    LevelKind kind = LevelKind::Normal;
    std::string theme;
    int totalStarsToCollect = 0;   // 0 where the level kind ignores stars and the map gives none
    // `SkyTop` and `SkyBottom`: empty where the map leaves the sky to its theme.
    std::optional<LevelColor> skyTop, skyBottom;
    int startingPoint = 0;         // id of the Level/StartPoint
    std::vector<int> checkPoints;  // `CheckPoints`: element k - 1 is the respawn point id of checkpoint k
    glm::vec2 size{0.0f};          // the map's extent in metres
    LevelProperties properties;    // every map property, defaults filled in
    std::vector<GroundShape> ground;
    std::vector<LevelObject> objects;  // in the map's layer and drawing order

    const LevelObject* Find(int id) const;
    // The object that `object`'s reference field points to, or null when unset.
    const LevelObject* Follow(const LevelObject& object, std::string_view field) const;
    std::vector<const LevelObject*> OfTemplate(std::string_view templateName) const;

    // Rebuilds the id index; the loader calls it once the objects are final.
    void Index();

private:
    std::unordered_map<int, std::size_t> byId_;
};

}  // namespace kippo::content
