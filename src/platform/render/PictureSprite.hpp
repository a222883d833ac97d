#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/render/Drawable.hpp"
#include "platform/render/Picture.hpp"

namespace kippo::platform {

// A cached picture at its object's pose: a background layer. Each frame costs one texture copy
// (see PictureCache) however many shapes the picture holds. With `repeatEvery` set the picture
// is laid side by side along x, that many local units apart, as far as the screen reaches.
class PictureSprite : public Drawable {
public:
    PictureSprite() = default;
    explicit PictureSprite(std::shared_ptr<const Picture> picture) : picture(std::move(picture)) {}

    std::shared_ptr<const Picture> picture;
    glm::vec4 color{1, 1, 1, 1};  // multiplies the picture's colours: tints and fades
    float repeatEvery = 0;        // local units between copies; 0 draws it once

    // Local units across the picture (0 without one).
    float Width() const { return picture ? picture->size().x : 0; }

    void Draw(Painter& painter, const Frame& frame) override;

private:
    void DrawShapes(Painter& painter, const glm::mat3& toScreen) const;
};

}  // namespace kippo::platform
