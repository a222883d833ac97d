#include "platform/physics/PolygonShapes.hpp"

#include <algorithm>
#include <cmath>

namespace kippo::platform::polygon {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return Cross(a - o, b - o);
}

float SignedArea(std::span<const glm::vec2> ring) {
    float twice = 0;
    for (size_t i = 0; i < ring.size(); ++i) twice += Cross(ring[i], ring[(i + 1) % ring.size()]);
    return 0.5f * twice;
}

bool AllFinite(std::span<const glm::vec2> points) {
    return std::all_of(points.begin(), points.end(),
                       [](glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

bool Close(glm::vec2 a, glm::vec2 b) {
    glm::vec2 d = a - b;
    return d.x * d.x + d.y * d.y <= kWeldDistance * kWeldDistance;
}

// Consecutive repeats (the closing point included) and straight-through vertices removed.
std::vector<glm::vec2> CleanRing(std::span<const glm::vec2> outline) {
    std::vector<glm::vec2> ring;
    for (glm::vec2 p : outline) {
        if (ring.empty() || !Close(ring.back(), p)) ring.push_back(p);
    }
    while (ring.size() > 1 && Close(ring.front(), ring.back())) ring.pop_back();
    bool removed = true;
    while (removed && ring.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            glm::vec2 prev = ring[(i + ring.size() - 1) % ring.size()];
            glm::vec2 next = ring[(i + 1) % ring.size()];
            glm::vec2 span = next - prev;
            float length = std::sqrt(span.x * span.x + span.y * span.y);
            // Distance of the vertex from the line through its neighbours.
            if (length > 0 && std::abs(Cross(prev, ring[i], next)) / length <= 0.5f * kWeldDistance) {
                ring.erase(ring.begin() + long(i));
                removed = true;
                break;
            }
        }
    }
    return ring;
}

bool IsConvexCcw(std::span<const glm::vec2> ring) {
    for (size_t i = 0; i < ring.size(); ++i) {
        if (Cross(ring[i], ring[(i + 1) % ring.size()], ring[(i + 2) % ring.size()]) <= 0) return false;
    }
    return true;
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple ring; false when no ear is left (the ring crosses itself).
bool Triangulate(std::vector<glm::vec2> ring, std::vector<std::vector<glm::vec2>>& triangles) {
    while (ring.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size() && !clipped; ++i) {
            size_t ip = (i + ring.size() - 1) % ring.size();
            size_t in = (i + 1) % ring.size();
            glm::vec2 a = ring[ip], b = ring[i], c = ring[in];
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < ring.size() && empty; ++j) {
                if (j == ip || j == i || j == in) continue;
                if (InTriangle(ring[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            triangles.push_back({a, b, c});
            ring.erase(ring.begin() + long(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    if (Cross(ring[0], ring[1], ring[2]) > 0) triangles.push_back(ring);
    return true;
}

// Joins two counter-clockwise pieces along a shared edge when the result stays convex and small
// enough for Box2D: fewer pieces mean fewer seams for a rolling ball to bump on.
bool TryMerge(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b, std::vector<glm::vec2>& merged) {
    for (size_t i = 0; i < a.size(); ++i) {
        glm::vec2 p = a[i], q = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            if (b[j] != q || b[(j + 1) % b.size()] != p) continue;
            merged.clear();
            // a from q round to p, then b's vertices strictly between p and q.
            for (size_t k = 0; k < a.size(); ++k) merged.push_back(a[(i + 1 + k) % a.size()]);
            for (size_t k = 2; k < b.size(); ++k) merged.push_back(b[(j + k) % b.size()]);
            return int(merged.size()) <= kMaxVertices && IsConvexCcw(merged);
        }
    }
    return false;
}

}  // namespace

std::vector<glm::vec2> UsableConvexHull(std::span<const glm::vec2> points) {
    if (!AllFinite(points)) return {};
    std::vector<glm::vec2> sorted(points.begin(), points.end());
    std::sort(sorted.begin(), sorted.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<glm::vec2> unique;
    for (glm::vec2 p : sorted) {
        bool repeated = std::any_of(unique.begin(), unique.end(), [&](glm::vec2 u) { return Close(u, p); });
        if (!repeated) unique.push_back(p);
    }
    if (unique.size() < 3) return {};
    // Monotone chain, dropping collinear points.
    std::vector<glm::vec2> hull(2 * unique.size());
    size_t k = 0;
    for (size_t i = 0; i < unique.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    for (size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    hull.resize(k - 1);
    if (hull.size() < 3 || int(hull.size()) > kMaxVertices || SignedArea(hull) < kMinArea) return {};
    return hull;
}

std::vector<std::vector<glm::vec2>> SplitIntoConvexParts(std::span<const glm::vec2> outline) {
    if (!AllFinite(outline)) return {};
    std::vector<glm::vec2> ring = CleanRing(outline);
    if (ring.size() < 3) return {};
    float area = SignedArea(ring);
    if (std::abs(area) < kMinArea) return {};
    if (area < 0) std::reverse(ring.begin(), ring.end());

    std::vector<std::vector<glm::vec2>> parts;
    if (int(ring.size()) <= kMaxVertices && IsConvexCcw(ring)) {
        parts.push_back(ring);
    } else if (!Triangulate(ring, parts)) {
        return {};
    }

    std::vector<glm::vec2> merged;
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < parts.size() && !joined; ++i) {
            for (size_t j = i + 1; j < parts.size() && !joined; ++j) {
                if (!TryMerge(parts[i], parts[j], merged)) continue;
                parts[i] = merged;
                parts.erase(parts.begin() + long(j));
                joined = true;
            }
        }
    }

    std::vector<std::vector<glm::vec2>> usable;
    for (const auto& part : parts) {
        if (std::vector<glm::vec2> hull = UsableConvexHull(part); !hull.empty()) usable.push_back(std::move(hull));
    }
    return usable;
}

}  // namespace kippo::platform::polygon
