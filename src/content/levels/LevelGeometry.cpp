/*
 * Turns shapes given in y-down pixels into world shapes in metres with y up, and finds the
 * polygons that cannot be used. Place rotates each corner about the shape's origin while still in
 * pixels, then ToWorld adds the layer offset and flips y. The flip mirrors the winding, so
 * outlines are put back in counter-clockwise order afterwards. Polygons go through PolygonProblem
 * before any of this, because its thresholds are in pixels.
 */
#include "content/levels/LevelGeometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kippo::content {
namespace {

constexpr double kPi = 3.14159265358979323846;

double Cross(glm::dvec2 a, glm::dvec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Positive for a counter-clockwise outline (y up).
template <typename Point>
double TwiceArea(const std::vector<Point>& points) {
    double sum = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The modulo joins the last corner to the first. A unit square walked counter-clockwise
        // sums to 2.
        sum += Cross(glm::dvec2(points[i]), glm::dvec2(points[(i + 1) % points.size()]));
    }
    return sum;
}

int Side(glm::dvec2 a, glm::dvec2 b, glm::dvec2 p) {
    double turn = Cross(b - a, p - a);
    return turn > 0.0 ? 1 : (turn < 0.0 ? -1 : 0);
}

// Only a bounding-box test: it proves that p lies on ab only once Side has returned 0 for the same
// three points.
bool Within(glm::dvec2 a, glm::dvec2 b, glm::dvec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// True when segments ab and cd share any point, touching included.
bool SegmentsMeet(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c, glm::dvec2 d) {
    int s1 = Side(a, b, c), s2 = Side(a, b, d), s3 = Side(c, d, a), s4 = Side(c, d, b);
    // A negative product means the two ends lie strictly on opposite sides. Touching and
    // overlapping segments give a 0 here and are left to the next test.
    if (s1 * s2 < 0 && s3 * s4 < 0) return true;
    return (s1 == 0 && Within(a, b, c)) || (s2 == 0 && Within(a, b, d)) || (s3 == 0 && Within(c, d, a)) ||
           (s4 == 0 && Within(c, d, b));
}

std::vector<glm::vec2> CounterClockwise(std::vector<glm::vec2> outline) {
    if (TwiceArea(outline) < 0.0) std::reverse(outline.begin(), outline.end());
    return outline;
}

}  // namespace

std::string_view ShapeKindName(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::Point:
            return "a point";
        case ShapeKind::Rectangle:
            return "a rectangle";
        case ShapeKind::Ellipse:
            return "an ellipse";
        case ShapeKind::Polygon:
            return "a polygon";
    }
    return "a point";
}

std::string NumberText(double number) {
    char buffer[64];
    // Fixed notation of a huge number would not fit the buffer and show other digits.
    if (!(std::abs(number) < 1e9)) {
        std::snprintf(buffer, sizeof buffer, "%.6g", number);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.4f", number);
    std::string text = buffer;
    // There are always four decimals, so the trimming stops at the point at the latest and keeps
    // the zeros of whole numbers: "100.0000" becomes "100." and then "100", "0.5000" becomes
    // "0.5".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string PolygonProblem(const std::vector<glm::dvec2>& points) {
    std::size_t n = points.size();
    if (n < 3) return "the polygon has " + std::to_string(n) + " points; it needs at least 3";
    for (std::size_t i = 0; i < n; ++i) {
        if (glm::length(points[(i + 1) % n] - points[i]) < 1.0) {
            // Corners are counted from 1 in the messages, and the modulo names corner 1 again for
            // the closing edge.
            return "the polygon's points " + std::to_string(i + 1) + " and " + std::to_string((i + 1) % n + 1) +
                   " are less than 1 px apart";
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Starting at i + 2 skips the next edge, which shares a corner with edge i and would count
        // as touching. It also keeps i + 1 below n, so that index needs no modulo.
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsMeet(points[i], points[i + 1], points[j], points[(j + 1) % n])) {
                return "the polygon crosses itself (its edges " + std::to_string(i + 1) + "-" + std::to_string(i + 2) +
                       " and " + std::to_string(j + 1) + "-" + std::to_string((j + 1) % n + 1) + ")";
            }
        }
    }
    // Twice the area below 2 means less than one square pixel. A flat triangle is caught only
    // here, since its three edges are all neighbours and the crossing test skips them.
    if (std::abs(TwiceArea(points)) < 2.0) return "the polygon has no area";
    return "";
}

// A pixel y equal to the map's height lands at 0, the bottom edge, and pixel y 0 lands at the top.
glm::vec2 LevelGeometry::ToWorld(glm::dvec2 pixel) const {
    glm::dvec2 shifted = pixel + offset_;
    return glm::vec2(shifted.x / kPixelsPerMetre, (heightPx_ - shifted.y) / kPixelsPerMetre);
}

std::optional<LevelObject> LevelGeometry::Place(const TiledShape& shape, glm::vec2 pointSize,
                                                std::string& problem) const {
    const double radians = shape.rotationDegrees * kPi / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    // Tiled turns clockwise on screen, which in its y-down pixels is the usual rotation matrix.
    auto corner = [&](glm::dvec2 local) {
        return ToWorld(shape.origin + glm::dvec2(c * local.x - s * local.y, s * local.x + c * local.y));
    };

    LevelObject placed;
    placed.shape = shape.kind;
    // The y flip turns a clockwise angle into a counter-clockwise one, hence the sign: 90 degrees
    // is stored as -pi/2.
    placed.rotation = static_cast<float>(-radians);
    switch (shape.kind) {
        case ShapeKind::Point: {
            placed.position = ToWorld(shape.origin);
            placed.size = pointSize;
            // A point's box stays upright whatever rotation the shape carries.
            placed.rotation = 0.0f;
            glm::vec2 half = pointSize * 0.5f;
            placed.outline = {placed.position + glm::vec2(-half.x, -half.y),
                              placed.position + glm::vec2(half.x, -half.y), placed.position + glm::vec2(half.x, half.y),
                              placed.position + glm::vec2(-half.x, half.y)};
            break;
        }
        case ShapeKind::Rectangle:
        case ShapeKind::Ellipse: {
            // The origin is a corner but the position is the centre, so half the size is rotated
            // along with the shape: unrotated, a 64 by 32 px box has its centre 32 px right of and
            // 16 px below its origin.
            placed.position = corner(shape.size * 0.5);
            placed.size = glm::vec2(shape.size / static_cast<double>(kPixelsPerMetre));
            // An ellipse leaves here with an empty outline; only its size and rotation describe
            // it.
            if (shape.kind == ShapeKind::Rectangle) {
                placed.outline = CounterClockwise(
                    {corner({0.0, 0.0}), corner({shape.size.x, 0.0}), corner(shape.size), corner({0.0, shape.size.y})});
            }
            break;
        }
        case ShapeKind::Polygon: {
            problem = PolygonProblem(shape.points);
            if (!problem.empty()) return std::nullopt;
            // The position is the reference point, which need not be the middle of the corners or
            // even lie inside them.
            placed.position = ToWorld(shape.origin);
            for (glm::dvec2 point : shape.points) placed.outline.push_back(corner(point));
            placed.outline = CounterClockwise(std::move(placed.outline));
            glm::vec2 low = placed.outline[0], high = placed.outline[0];
            for (glm::vec2 point : placed.outline) {
                low = glm::min(low, point);
                high = glm::max(high, point);
            }
            // The extent of the corners after rotation, so it is an upright box, unlike a
            // rectangle's size, which is measured along its own sides.
            placed.size = high - low;
            break;
        }
    }
    return placed;
}

}  // namespace kippo::content
