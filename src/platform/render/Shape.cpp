/*
 * Turns a shape's few parameters into geometry in the shape's own units: BuildOutline cuts the
 * edge into points, BuildMesh makes triangles from that outline, and FillBounds with FillRegions
 * gives the areas that a partial fill leaves visible. The factories store their arguments as
 * given; limits on them apply when the outline is built. BuildMesh expects the outline that
 * BuildOutline made from the same shape, before it is moved, because it fans centred shapes from
 * the origin.
 */
#include "platform/render/Shape.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace kippo::platform {
namespace {

constexpr float kTwoPi = glm::two_pi<float>();

// Segments for a full turn at a radius of `radiusPixels`: the chord never strays more than a
// third of a pixel from the true curve.
int TurnSegments(float radiusPixels) {
    if (radiusPixels <= 1) return 8;
    // A chord over an angle s lies at most radius * (1 - cos(s / 2)) inside its arc; solving that
    // for 0.33 pixels gives the step. At a radius of 100 pixels the step is about 0.1625 radians,
    // which makes 39 segments.
    float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - 0.33f / radiusPixels));
    return std::clamp(static_cast<int>(std::ceil(kTwoPi / step)), 8, 160);
}

// Two calls with the same segment count place their points at the same angles, which is what lets
// a ring's two edges pair up index by index.
Outline::Contour Ellipse(glm::vec2 radii, int segments) {
    Outline::Contour c;
    c.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        c.emplace_back(radii.x * std::cos(a), radii.y * std::sin(a));
    }
    return c;
}

// Compares the turn at each corner with the last clear one, so either winding passes and a single
// opposite turn fails.
bool IsConvex(const Outline::Contour& c) {
    float sign = 0;
    for (size_t i = 0, n = c.size(); i < n; ++i) {
        glm::vec2 a = c[(i + 1) % n] - c[i], b = c[(i + 2) % n] - c[(i + 1) % n];
        float cross = a.x * b.y - a.y * b.x;
        // Points along a straight side turn neither way and must not count as a change of
        // direction.
        if (std::abs(cross) < 1e-9f) continue;
        if (sign != 0 && (cross > 0) != (sign > 0)) return false;
        sign = cross;
    }
    return true;
}

Outline::Contour RoundedBox(glm::vec2 half, float radius, float pixelsPerUnit) {
    // At most half the shorter side, so that the corner arcs cannot overlap: a 4 by 2 box with
    // radius 3 gets radius 1 and becomes a pill.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    if (radius * pixelsPerUnit < 0.5f)
        return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    int perCorner = std::max(2, TurnSegments(radius * pixelsPerUnit) / 4);
    const glm::vec2 centres[4] = {{half.x - radius, -half.y + radius},
                                  {half.x - radius, half.y - radius},
                                  {-half.x + radius, half.y - radius},
                                  {-half.x + radius, -half.y + radius}};
    Outline::Contour c;
    for (int corner = 0; corner < 4; ++corner) {
        // Corner 0 sweeps from -90 to 0 degrees and each later corner starts a quarter turn
        // further on, in the order of `centres`, so the points run round the box in one direction.
        float start = -glm::half_pi<float>() + glm::half_pi<float>() * static_cast<float>(corner);
        for (int i = 0; i <= perCorner; ++i) {
            float a = start + glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(perCorner);
            glm::vec2 p = centres[corner] + radius * glm::vec2(std::cos(a), std::sin(a));
            // Corners that meet (a pill) would repeat a point; SDL draws the empty triangle
            // between the two as a bright seam.
            if (c.empty() || glm::distance(p, c.back()) > 1e-5f * radius) c.push_back(p);
        }
    }
    // The loop compares a point only with the one before it; the last can also meet the first,
    // when the radius is half the width.
    if (c.size() > 1 && glm::distance(c.front(), c.back()) <= 1e-5f * radius) c.pop_back();
    return c;
}

// A convex wedge from the centre, between two clockwise angles from the top (at most half a turn).
Outline::Contour Wedge(glm::vec2 centre, float radius, float from, float to) {
    Outline::Contour c{centre};
    // Steps of at most 22.5 degrees: a wedge of 50 degrees takes 3.
    int steps = std::max(1, static_cast<int>(std::ceil((to - from) / (kTwoPi / 16))));
    for (int i = 0; i <= steps; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        // Sine for x and cosine for y put angle 0 at the top and turn clockwise while y points up.
        c.push_back(centre + radius * glm::vec2(std::sin(a), std::cos(a)));
    }
    return c;
}

}  // namespace

Shape Shape::Box(float cornerRadius) {
    Shape s;
    s.cornerRadius = cornerRadius;
    return s;
}

Shape Shape::Circle() {
    Shape s;
    s.kind = Kind::Circle;
    return s;
}

Shape Shape::Ring(float thickness) {
    Shape s;
    s.kind = Kind::Ring;
    s.thickness = thickness;
    return s;
}

Shape Shape::Star(int points, float innerRatio) {
    Shape s;
    s.kind = Kind::Star;
    s.points = points;
    s.innerRatio = innerRatio;
    return s;
}

Shape Shape::Polygon(std::vector<glm::vec2> vertices) {
    Shape s;
    s.kind = Kind::Polygon;
    s.vertices = std::move(vertices);
    return s;
}

Shape Shape::Line(std::vector<glm::vec2> points, float thickness) {
    Shape s;
    s.kind = Kind::Line;
    s.vertices = std::move(points);
    s.thickness = thickness;
    return s;
}

Shape Shape::Gradient(glm::vec4 bottomColor) {
    Shape s;
    s.kind = Kind::Gradient;
    s.endColor = bottomColor;
    return s;
}

Outline Shape::BuildOutline(glm::vec2 size, float pixelsPerUnit) const {
    Outline outline;
    // A negative size gives the same outline as a positive one.
    glm::vec2 half = glm::abs(size) * 0.5f;
    float radiusPixels = std::max(half.x, half.y) * pixelsPerUnit;
    switch (kind) {
        case Kind::Box:
        case Kind::Gradient:
            outline.Add(RoundedBox(half, cornerRadius, pixelsPerUnit));
            break;
        case Kind::Circle:
            outline.Add(Ellipse(half, TurnSegments(radiusPixels)));
            break;
        case Kind::Ring: {
            int segments = TurnSegments(radiusPixels);
            outline.Add(Ellipse(half, segments));
            // The band is equally wide on both axes. Once it reaches the centre on either axis
            // there is no hole, and the single contour left makes BuildMesh fill the whole
            // ellipse.
            glm::vec2 inner = half - glm::vec2(thickness);
            if (inner.x > 0 && inner.y > 0) outline.Add(Ellipse(inner, segments));
            break;
        }
        case Kind::Star: {
            int tips = std::max(2, points);
            Outline::Contour c;
            for (int i = 0; i < tips * 2; ++i) {
                // Tips and notches alternate at equal angles from the top: 5 tips give 10 points,
                // 36 degrees apart, with the even ones at full radius.
                float a = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(tips);
                float r = (i % 2 == 0) ? 1.0f : innerRatio;
                c.emplace_back(half.x * r * std::sin(a), half.y * r * std::cos(a));
            }
            outline.Add(std::move(c));
            break;
        }
        case Kind::Polygon:
            if (vertices.size() >= 3) outline.Add(vertices);
            break;
        case Kind::Line:
            break;
    }
    return outline;
}

Mesh Shape::BuildMesh(const Outline& outline) const {
    Mesh mesh;
    if (outline.contours.empty()) return mesh;
    const Outline::Contour& edge = outline.contours.front();
    if (kind == Kind::Ring && outline.contours.size() == 2) {
        mesh.AddBand(edge, outline.contours[1]);
    } else if (kind == Kind::Polygon) {
        // Fanned from its own first vertex, since a polygon need not contain the origin.
        if (edge.size() >= 3 && IsConvex(edge))
            mesh.AddFan(edge.front(), Outline::Contour(edge.begin() + 1, edge.end()));
    } else {
        // A star is concave, yet its whole edge can be seen from the centre, so a fan from there
        // stays inside it.
        mesh.AddFan({0, 0}, edge);
    }
    return mesh;
}

glm::vec4 Shape::FillBounds(glm::vec2 size) const {
    if (kind == Kind::Polygon) {
        Outline outline;
        outline.Add(vertices);
        return outline.Bounds();
    }
    glm::vec2 half = glm::abs(size) * 0.5f;
    return {-half, half};
}

std::optional<std::vector<Outline::Contour>> Shape::FillRegions(glm::vec4 bounds, const ShapeFill& fill) {
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount >= 1) return std::nullopt;
    using Regions = std::vector<Outline::Contour>;
    // An empty list means that nothing shows, unlike nullopt, which means that no clipping is
    // needed.
    if (amount <= 0) return Regions{};
    auto box = [](float x0, float y0, float x1, float y1) {
        return Outline::Contour{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    };
    switch (fill.method) {
        case ShapeFill::Method::Horizontal:
            // Bounds from x = -1 to 1 at an amount of 0.25 end at -1 + 2 * 0.25 = -0.5.
            return Regions{box(bounds.x, bounds.y, bounds.x + (bounds.z - bounds.x) * amount, bounds.w)};
        case ShapeFill::Method::Vertical:
            return Regions{box(bounds.x, bounds.y, bounds.z, bounds.y + (bounds.w - bounds.y) * amount)};
        case ShapeFill::Method::Radial: {
            glm::vec2 centre{(bounds.x + bounds.z) * 0.5f, (bounds.y + bounds.w) * 0.5f};
            // The full diagonal is twice the distance from the centre to a corner, so the wedge's
            // straight outer chords stay well outside the bounds.
            float radius = glm::length(glm::vec2(bounds.z - bounds.x, bounds.w - bounds.y)) + 1;
            float angle = amount * kTwoPi;
            // Wedges of at most half a turn stay convex.
            if (amount <= 0.5f) return Regions{Wedge(centre, radius, 0, angle)};
            // An amount of 0.75 gives one wedge from 0 to 180 degrees and one from 180 to 270.
            return Regions{Wedge(centre, radius, 0, glm::pi<float>()), Wedge(centre, radius, glm::pi<float>(), angle)};
        }
    }
    return std::nullopt;
}

}  // namespace kippo::platform
