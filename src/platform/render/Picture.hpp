#pragma once

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Shape.hpp"

namespace kippo::platform {

// One shape of a picture, in the picture's local units (y up), as a ShapeSprite would draw it.
struct PicturePart {
    Shape shape;
    glm::vec2 size{1, 1};
    glm::vec2 offset{0, 0};
    glm::vec4 color{1, 1, 1, 1};
};

// A drawing made of many shapes that never change: a background layer. It is drawn once into a
// texture (see PictureCache) and that texture is what each frame shows. Immutable once made, so
// several sprites can share one and its texture.
class Picture {
public:
    // `solidBelow`: a height under which the picture is nothing but its first part's colour
    // from edge to edge (the body of a range of hills). That band is filled as a plain opaque
    // rectangle each frame, far cheaper than copying its pixels, and stays out of the texture.
    explicit Picture(std::vector<PicturePart> parts, float solidBelow = -1e9f);

    const std::vector<PicturePart>& parts() const { return parts_; }
    // What the parts cover: x0, y0, x1, y1 in local units.
    glm::vec4 bounds() const { return bounds_; }
    glm::vec2 size() const { return {bounds_.z - bounds_.x, bounds_.w - bounds_.y}; }
    // The part of the bounds above the solid band: what the texture holds.
    glm::vec4 textureBounds() const { return {bounds_.x, std::max(bounds_.y, solidBelow_), bounds_.z, bounds_.w}; }
    bool hasSolidBand() const { return solidBelow_ > bounds_.y && !parts_.empty(); }
    float solidBelow() const { return solidBelow_; }
    // Tells pictures apart in a cache, also when one is freed and another made at its address.
    std::uint64_t id() const { return id_; }

private:
    std::vector<PicturePart> parts_;
    glm::vec4 bounds_{0};
    float solidBelow_;
    std::uint64_t id_;
};

}  // namespace kippo::platform
