#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Outline.hpp"

namespace kippo::platform {

// Filled triangles, for SDL_RenderGeometry: shapes that touch or share an edge are drawn without
// seams or doubled pixels, even when translucent.
class Mesh {
public:
    std::vector<glm::vec2> points;
    std::vector<int> indices;  // three per triangle

    bool empty() const { return indices.empty(); }
    // A fan over a contour that every ray from `centre` crosses once (a disc, a box, a star).
    void AddFan(glm::vec2 centre, const Outline::Contour& contour);
    // The band between two contours of as many points, point i of one facing point i of the other.
    void AddBand(const Outline::Contour& outer, const Outline::Contour& inner);
    void Append(const Mesh& other);
    void Transform(const glm::mat3& m);
    glm::vec4 Bounds() const;  // (min x, min y, max x, max y)
    // Only what lies inside a convex polygon.
    Mesh ClippedTo(const Outline::Contour& convex) const;
};

}  // namespace kippo::platform
