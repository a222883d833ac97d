/*
 * Measures, transforms and clips filled contours. Clipping passes each contour through one
 * half-plane cut per edge of the convex polygon, the output of one cut being the input of the
 * next. The polygon's signed area tells its winding, which decides the side of every edge to keep.
 */
#include "platform/render/Outline.hpp"

#include <algorithm>
#include <limits>

namespace kippo::platform {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// One Sutherland-Hodgman pass: keeps the side of edge a->b where `side` * cross > 0.
Outline::Contour ClipByEdge(const Outline::Contour& input, glm::vec2 a, glm::vec2 b, float side) {
    Outline::Contour output;
    if (input.empty()) return output;
    glm::vec2 edge = b - a;
    auto inside = [&](glm::vec2 p) { return side * Cross(edge, p - a) >= 0; };
    // Starting from the last point treats the closing edge like the others.
    glm::vec2 previous = input.back();
    bool previousInside = inside(previous);
    for (glm::vec2 current : input) {
        bool currentInside = inside(current);
        if (currentInside != previousInside) {
            float d0 = Cross(edge, previous - a);
            float d1 = Cross(edge, current - a);
            // Exactly one end is inside, so the distances differ and the division is never by
            // zero. With d0 = 3 and d1 = -1, t is 0.75: the crossing lies three quarters of the
            // way to the current point.
            float t = d0 / (d0 - d1);
            output.push_back(previous + (current - previous) * t);
        }
        if (currentInside) output.push_back(current);
        previous = current;
        previousInside = currentInside;
    }
    return output;
}

// The shoelace sum: its sign gives the winding, positive for counter-clockwise when y points up.
float SignedArea(const Outline::Contour& c) {
    float area = 0;
    for (size_t i = 0, n = c.size(); i < n; ++i) area += Cross(c[i], c[(i + 1) % n]);
    return area * 0.5f;
}

}  // namespace

bool Outline::empty() const {
    return std::all_of(contours.begin(), contours.end(), [](const Contour& c) { return c.size() < 3; });
}

void Outline::Transform(const glm::mat3& m) {
    for (Contour& c : contours) {
        for (glm::vec2& p : c) p = glm::vec2(m * glm::vec3(p, 1));
    }
}

glm::vec4 Outline::Bounds() const {
    constexpr float kMax = std::numeric_limits<float>::max();
    glm::vec4 b{kMax, kMax, -kMax, -kMax};
    bool any = false;
    for (const Contour& c : contours) {
        for (glm::vec2 p : c) {
            b = {std::min(b.x, p.x), std::min(b.y, p.y), std::max(b.z, p.x), std::max(b.w, p.y)};
            any = true;
        }
    }
    // Without points the box would still be inverted, so zeros are returned instead.
    return any ? b : glm::vec4(0);
}

Outline Outline::ClippedTo(const Contour& convex) const {
    Outline result;
    if (convex.size() < 3) return result;
    float side = SignedArea(convex) >= 0 ? 1.0f : -1.0f;
    for (const Contour& c : contours) {
        Contour clipped = c;
        // Stops early once fewer than three points remain, since no area is left to cut.
        for (size_t i = 0, n = convex.size(); i < n && clipped.size() >= 3; ++i) {
            clipped = ClipByEdge(clipped, convex[i], convex[(i + 1) % n], side);
        }
        if (clipped.size() >= 3) result.Add(std::move(clipped));
    }
    return result;
}

Outline Outline::ClippedTo(glm::vec4 box) const {
    return ClippedTo(Contour{{box.x, box.y}, {box.z, box.y}, {box.z, box.w}, {box.x, box.w}});
}

}  // namespace kippo::platform
