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
    float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - 0.33f / radiusPixels));
    return std::clamp(static_cast<int>(std::ceil(kTwoPi / step)), 8, 160);
}

Outline::Contour Ellipse(glm::vec2 radii, int segments, bool reverse) {
    Outline::Contour c;
    c.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float a = kTwoPi * static_cast<float>(reverse ? segments - i : i) / static_cast<float>(segments);
        c.emplace_back(radii.x * std::cos(a), radii.y * std::sin(a));
    }
    return c;
}

Outline::Contour RoundedBox(glm::vec2 half, float radius, float pixelsPerUnit) {
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    if (radius * pixelsPerUnit < 0.5f) return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    int perCorner = std::max(2, TurnSegments(radius * pixelsPerUnit) / 4);
    const glm::vec2 centres[4] = {{half.x - radius, -half.y + radius},
                                  {half.x - radius, half.y - radius},
                                  {-half.x + radius, half.y - radius},
                                  {-half.x + radius, -half.y + radius}};
    Outline::Contour c;
    for (int corner = 0; corner < 4; ++corner) {
        float start = -glm::half_pi<float>() + glm::half_pi<float>() * static_cast<float>(corner);
        for (int i = 0; i <= perCorner; ++i) {
            float a = start + glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(perCorner);
            c.push_back(centres[corner] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
    return c;
}

// A convex wedge from the centre, between two clockwise angles from the top (at most half a turn).
Outline::Contour Wedge(glm::vec2 centre, float radius, float from, float to) {
    Outline::Contour c{centre};
    int steps = std::max(1, static_cast<int>(std::ceil((to - from) / (kTwoPi / 16))));
    for (int i = 0; i <= steps; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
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
    glm::vec2 half = glm::abs(size) * 0.5f;
    float radiusPixels = std::max(half.x, half.y) * pixelsPerUnit;
    switch (kind) {
        case Kind::Box:
        case Kind::Gradient: outline.Add(RoundedBox(half, cornerRadius, pixelsPerUnit)); break;
        case Kind::Circle: outline.Add(Ellipse(half, TurnSegments(radiusPixels), false)); break;
        case Kind::Ring: {
            int segments = TurnSegments(radiusPixels);
            outline.Add(Ellipse(half, segments, false));
            glm::vec2 inner = half - glm::vec2(thickness);
            if (inner.x > 0 && inner.y > 0) outline.Add(Ellipse(inner, segments, true));
            break;
        }
        case Kind::Star: {
            int tips = std::max(2, points);
            Outline::Contour c;
            for (int i = 0; i < tips * 2; ++i) {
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
        case Kind::Line: break;
    }
    return outline;
}

Outline Shape::ApplyFill(const Outline& outline, glm::vec4 bounds, const ShapeFill& fill) {
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount >= 1) return outline;
    if (amount <= 0) return {};
    switch (fill.method) {
        case ShapeFill::Method::Horizontal:
            return outline.ClippedTo(glm::vec4(bounds.x, bounds.y, bounds.x + (bounds.z - bounds.x) * amount, bounds.w));
        case ShapeFill::Method::Vertical:
            return outline.ClippedTo(glm::vec4(bounds.x, bounds.y, bounds.z, bounds.y + (bounds.w - bounds.y) * amount));
        case ShapeFill::Method::Radial: {
            glm::vec2 centre{(bounds.x + bounds.z) * 0.5f, (bounds.y + bounds.w) * 0.5f};
            float radius = glm::length(glm::vec2(bounds.z - bounds.x, bounds.w - bounds.y)) + 1;
            float angle = amount * kTwoPi;
            if (amount <= 0.5f) return outline.ClippedTo(Wedge(centre, radius, 0, angle));
            // More than half: the whole shape with the unfilled wedge cut out. Under the even-odd
            // rule, adding the shape's part inside that wedge removes it.
            Outline result = outline;
            result.Append(outline.ClippedTo(Wedge(centre, radius, angle, kTwoPi)));
            return result;
        }
    }
    return outline;
}

}  // namespace kippo::platform
