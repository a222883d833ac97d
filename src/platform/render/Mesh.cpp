/*
 * Builds and edits indexed triangle lists. Each adding method notes the point count before it
 * appends and numbers its triangles from there, so several shapes can share one mesh. Moving
 * points leaves the indices valid. Clipping makes a new mesh by sending each triangle through
 * Outline's polygon clipping.
 */
#include "platform/render/Mesh.hpp"

#include <algorithm>
#include <limits>

namespace kippo::platform {

void Mesh::AddFan(glm::vec2 centre, const Outline::Contour& contour) {
    if (contour.size() < 2) return;
    auto first = static_cast<int>(points.size());
    points.push_back(centre);
    points.insert(points.end(), contour.begin(), contour.end());
    auto n = static_cast<int>(contour.size());
    // The modulo closes the fan: with first = 0 and four contour points the triangles are 0 1 2, 0
    // 2 3, 0 3 4 and 0 4 1.
    for (int i = 0; i < n; ++i) indices.insert(indices.end(), {first, first + 1 + i, first + 1 + (i + 1) % n});
}

void Mesh::AddBand(const Outline::Contour& outer, const Outline::Contour& inner) {
    size_t n = std::min(outer.size(), inner.size());
    if (n < 2) return;
    auto first = static_cast<int>(points.size());
    for (size_t i = 0; i < n; ++i) {
        points.push_back(outer[i]);
        points.push_back(inner[i]);
    }
    for (int i = 0, count = static_cast<int>(n); i < count; ++i) {
        // Outer and inner points alternate, so pair i starts at first + 2i. With first = 0 and
        // four pairs, the last step wraps to pair 0 and gives 6 0 7 and 7 0 1.
        int o0 = first + 2 * i, i0 = o0 + 1;
        int o1 = first + 2 * ((i + 1) % count), i1 = o1 + 1;
        indices.insert(indices.end(), {o0, o1, i0, i0, o1, i1});
    }
}

void Mesh::Append(const Mesh& other) {
    auto offset = static_cast<int>(points.size());
    points.insert(points.end(), other.points.begin(), other.points.end());
    // The other mesh counts from its own first point: its index 2 becomes 12 when ten points were
    // here before.
    for (int i : other.indices) indices.push_back(i + offset);
}

void Mesh::Transform(const glm::mat3& m) {
    for (glm::vec2& p : points) p = glm::vec2(m * glm::vec3(p, 1));
}

glm::vec4 Mesh::Bounds() const {
    if (points.empty()) return glm::vec4(0);
    glm::vec4 b{points.front(), points.front()};
    for (glm::vec2 p : points) b = {std::min(b.x, p.x), std::min(b.y, p.y), std::max(b.z, p.x), std::max(b.w, p.y)};
    return b;
}

Mesh Mesh::ClippedTo(const Outline::Contour& convex) const {
    Mesh result;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        Outline triangle;
        triangle.Add({points[static_cast<size_t>(indices[t])], points[static_cast<size_t>(indices[t + 1])],
                      points[static_cast<size_t>(indices[t + 2])]});
        for (const Outline::Contour& piece : triangle.ClippedTo(convex).contours) {
            // A clipped triangle is convex: a fan from its first corner covers it.
            auto first = static_cast<int>(result.points.size());
            result.points.insert(result.points.end(), piece.begin(), piece.end());
            // A piece of n corners gives n - 2 triangles; five corners give 0 1 2, 0 2 3 and 0 3
            // 4, counted from first.
            for (int i = 1; i + 1 < static_cast<int>(piece.size()); ++i) {
                result.indices.insert(result.indices.end(), {first, first + i, first + i + 1});
            }
        }
    }
    return result;
}

}  // namespace kippo::platform
