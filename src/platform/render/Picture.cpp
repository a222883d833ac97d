/*
 * Works out, once at construction, the box that encloses a picture's parts, from which the cached
 * texture gets its size, and gives the picture its unique id.
 */
#include "platform/render/Picture.hpp"

#include <algorithm>
#include <atomic>

namespace kippo::platform {
namespace {

glm::vec4 PartBounds(const PicturePart& part) {
    const Shape& s = part.shape;
    if (s.kind == Shape::Kind::Polygon || s.kind == Shape::Kind::Line) {
        float pad = s.kind == Shape::Kind::Line ? s.thickness * 0.5f : 0;
        // Starts inside out, so a shape without vertices returns x1 below x0 and the constructor
        // skips it.
        glm::vec4 b{1e9f, 1e9f, -1e9f, -1e9f};
        for (glm::vec2 p : s.vertices) {
            p += part.offset;
            b = {std::min(b.x, p.x - pad), std::min(b.y, p.y - pad), std::max(b.z, p.x + pad),
                 std::max(b.w, p.y + pad)};
        }
        return b;
    }
    // A negative size would otherwise turn the box inside out.
    glm::vec2 half = glm::abs(part.size) * 0.5f;
    return {part.offset - half, part.offset + half};
}

}  // namespace

Picture::Picture(std::vector<PicturePart> parts, float solidBelow)
    : parts_(std::move(parts)), solidBelow_(solidBelow) {
    static std::atomic<std::uint64_t> next{1};
    id_ = next++;
    bool first = true;
    for (const PicturePart& part : parts_) {
        glm::vec4 b = PartBounds(part);
        if (b.z < b.x) continue;
        bounds_ = first ? b
                        : glm::vec4(std::min(bounds_.x, b.x), std::min(bounds_.y, b.y), std::max(bounds_.z, b.z),
                                    std::max(bounds_.w, b.w));
        first = false;
    }
    // Capped at the top of the bounds so textureBounds cannot get a negative height: with a top of
    // 3, a given 5 becomes 3.
    solidBelow_ = std::min(solidBelow_, bounds_.w);
}

}  // namespace kippo::platform
