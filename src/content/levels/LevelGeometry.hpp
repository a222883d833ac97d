#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/LevelMap.hpp"

namespace kippo::content {

// A shape as Tiled stores it: pixels, y down, rotated clockwise about its origin (the top-left
// corner of a rectangle or ellipse, the point, the reference point of a polygon's points).
struct TiledShape {
    ShapeKind kind = ShapeKind::Point;
    glm::dvec2 origin{0.0};
    glm::dvec2 size{0.0};
    double rotationDegrees = 0.0;
    std::vector<glm::dvec2> points;  // a polygon's corners, relative to the origin
};

std::string_view ShapeKindName(ShapeKind kind);  // "a point", "a rectangle"...

// Turns Tiled shapes of one layer into world shapes: metres, y up from the map's bottom edge,
// counter-clockwise outlines and angles.
class LevelGeometry {
public:
    LevelGeometry(double mapHeightPx, glm::dvec2 layerOffsetPx) : heightPx_(mapHeightPx), offset_(layerOffsetPx) {}

    glm::vec2 ToWorld(glm::dvec2 pixel) const;
    // The placed shape, or null with `problem` saying why a polygon cannot be a collider.
    // A point stands for a box of `pointSize` metres centred on it.
    std::optional<LevelObject> Place(const TiledShape& shape, glm::vec2 pointSize, std::string& problem) const;

private:
    double heightPx_;
    glm::dvec2 offset_;
};

// What keeps a polygon from being a collider ("" when nothing): fewer than 3 corners, corners
// closer than a pixel (the physics engine cannot make an edge of them), no area, or edges that cross.
std::string PolygonProblem(const std::vector<glm::dvec2>& points);

// A number as a designer writes it: "2", "0.5".
std::string NumberText(double number);

}  // namespace kippo::content
