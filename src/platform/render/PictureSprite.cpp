#include "platform/render/PictureSprite.hpp"

#include <cmath>

#include "platform/render/Color.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/PictureCache.hpp"

namespace kippo::platform {

void PictureSprite::DrawShapes(Painter& painter, const glm::mat3& toScreen) const {
    for (const PicturePart& part : picture->parts()) {
        glm::mat3 m = toScreen;
        m[2] = toScreen * glm::vec3(part.offset, 1);
        painter.DrawShape(part.shape, part.size, m, part.color * color);
    }
}

void PictureSprite::Draw(Painter& painter, const Frame& frame) {
    if (!picture || picture->parts().empty() || color.a <= 0) return;
    const glm::mat3& m = frame.toScreen;
    glm::vec4 area = painter.clip() ? *painter.clip() : glm::vec4(0, 0, painter.screenSize().x, painter.screenSize().y);
    glm::vec4 b = picture->bounds();
    // The copies that reach the screen: k runs over the offsets k * repeatEvery (signed pixels
    // `step` apart on screen).
    float step = repeatEvery > 0 ? repeatEvery * m[0].x : 0;
    int first = 0, last = 0;
    if (std::abs(step) > 0.5f) {
        float x0 = (m * glm::vec3(b.x, 0, 1)).x, x1 = (m * glm::vec3(b.z, 0, 1)).x;
        float kA = (area.x - std::max(x0, x1)) / step, kB = (area.z - std::min(x0, x1)) / step;
        first = static_cast<int>(std::floor(std::min(kA, kB)));
        last = static_cast<int>(std::ceil(std::max(kA, kB)));
    }
    bool upright = std::abs(m[0].y) < 1e-5f && std::abs(m[1].x) < 1e-5f && m[0].x > 0 && m[1].y < 0;
    PictureCache* cache = painter.pictures;
    float scale = 0.5f * (m[0].x - m[1].y);
    SDL_Texture* texture = upright && cache ? cache->Get(*picture, scale, painter.antialias) : nullptr;
    if (!texture) {
        // Turned or mirrored (a picture is meant for upright layers), or a renderer that cannot
        // make the texture: the shapes themselves.
        for (int k = first; k <= last; ++k) {
            glm::mat3 shifted = m;
            shifted[2] = m * glm::vec3(static_cast<float>(k) * repeatEvery, 0, 1);
            DrawShapes(painter, shifted);
        }
        return;
    }
    if (picture->hasSolidBand()) {
        // The solid band as plain rectangles, one a copy, reaching a pixel up under the texture.
        glm::vec4 fill = picture->parts().front().color * color;
        float top = (m * glm::vec3(0, picture->solidBelow(), 1)).y - 1, bottom = (m * glm::vec3(0, b.y, 1)).y;
        float left = (m * glm::vec3(b.x, 0, 1)).x, right = (m * glm::vec3(b.z, 0, 1)).x;
        for (int k = first; k <= last; ++k) {
            float shift = static_cast<float>(k) * step;
            glm::vec4 box{std::max(left + shift, area.x), std::max(top, area.y), std::min(right + shift, area.z),
                          std::min(bottom, area.w)};
            if (box.z > box.x && box.w > box.y) painter.FillRect(box, fill);
        }
    }
    b = picture->textureBounds();
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Color c = Color::ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // The texture has one pixel of margin round the picture's bounds.
    glm::vec2 topLeft = glm::vec2(m * glm::vec3(b.x, b.w, 1)) - 1.0f;
    glm::vec2 size(std::abs(m[0].x) * (b.z - b.x) + 2, std::abs(m[1].y) * (b.w - b.y) + 2);
    bool exact = std::abs(size.x - static_cast<float>(tw)) < 1.01f && std::abs(size.y - static_cast<float>(th)) < 1.01f;
    for (int k = first; k <= last; ++k) {
        float x = topLeft.x + static_cast<float>(k) * step;
        if (x > area.z || x + size.x < area.x || topLeft.y > area.w || topLeft.y + size.y < area.y) continue;
        if (exact) {
            // Pixel for pixel: a plain copy, the cheapest a software renderer does.
            SDL_Rect dest{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(topLeft.y)), tw, th};
            SDL_RenderCopy(painter.sdl(), texture, nullptr, &dest);
        } else {
            SDL_FRect dest{x, topLeft.y, size.x, size.y};
            SDL_RenderCopyF(painter.sdl(), texture, nullptr, &dest);
        }
    }
}

}  // namespace kippo::platform
