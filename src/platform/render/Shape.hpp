#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/render/Mesh.hpp"
#include "platform/render/Outline.hpp"

namespace kippo::platform {

// How much of a shape is shown: the fill amount (0..1) of a countdown ring or a bar.
struct ShapeFill {
    enum class Method {
        Horizontal,  // from the left edge
        Vertical,    // from the bottom edge
        Radial,      // clockwise from the top, around the centre
    };
    Method method = Method::Horizontal;
    float amount = 1;  // 1 shows everything
};

// The game's pictures are drawn from shapes. A shape is centred on its sprite's origin and spans
// `size` units (y up); polygons and lines give their points in the same units instead.
class Shape {
public:
    enum class Kind { Box, Circle, Ring, Polygon, Star, Line, Gradient };

    Kind kind = Kind::Box;
    float cornerRadius = 0;           // Box: rounded corners
    float thickness = 0.1f;           // Ring: band width; Line: stroke width
    int points = 5;                   // Star: tips
    float innerRatio = 0.45f;         // Star: inner radius over outer radius
    std::vector<glm::vec2> vertices;  // Polygon outline, Line points
    glm::vec4 endColor{1, 1, 1, 1};   // Gradient: the bottom edge's colour (the sprite colour is the top's)

    static Shape Box(float cornerRadius = 0);
    static Shape Circle();
    static Shape Ring(float thickness);
    static Shape Star(int points = 5, float innerRatio = 0.45f);
    static Shape Polygon(std::vector<glm::vec2> vertices);
    static Shape Line(std::vector<glm::vec2> points, float thickness);
    static Shape Gradient(glm::vec4 bottomColor);

    // The edge of a shape of `size`; `pixelsPerUnit` decides how finely curves are cut so that
    // they stay round on screen. A ring has two contours, facing point by point. Lines have none
    // (the painter strokes them).
    Outline BuildOutline(glm::vec2 size, float pixelsPerUnit) const;
    // The triangles inside that edge. Empty for a concave polygon, which the painter fills
    // from its outline.
    Mesh BuildMesh(const Outline& outline) const;
    // The extent the fill amount is measured across: the box of `size`, or a polygon's bounds.
    glm::vec4 FillBounds(glm::vec2 size) const;
    // The convex regions (in the shape's units) that a fill shows: none for an empty fill,
    // nullopt for a full one.
    static std::optional<std::vector<Outline::Contour>> FillRegions(glm::vec4 bounds, const ShapeFill& fill);
};

}  // namespace kippo::platform
