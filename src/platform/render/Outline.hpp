#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace kippo::platform {

// A filled region as closed contours, filled by the even-odd rule: a contour inside another cuts
// a hole (a ring is two circles). Shapes build their outlines in their own units; the painter
// transforms them to screen pixels.
class Outline {
public:
    using Contour = std::vector<glm::vec2>;

    std::vector<Contour> contours;

    bool empty() const;
    void Add(Contour contour) { contours.push_back(std::move(contour)); }
    // Applies a 2D affine transform (homogeneous 3x3) to every point.
    void Transform(const glm::mat3& m);
    // Bounds as (min x, min y, max x, max y); all zero when empty.
    glm::vec4 Bounds() const;
    // Keeps only what lies inside a convex polygon (either winding). Clipping each contour on its
    // own keeps the even-odd region exact, holes included.
    Outline ClippedTo(const Contour& convex) const;
    Outline ClippedTo(glm::vec4 box) const;
};

}  // namespace kippo::platform
