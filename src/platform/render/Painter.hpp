#pragma once

#include <SDL.h>

#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Outline.hpp"
#include "platform/render/Shape.hpp"
#include "platform/render/TextCache.hpp"

namespace kippo::platform {

// Draws shapes, lines and text on one SDL renderer in screen pixels (x right, y down). Filled
// regions go through SDL2_gfx's polygon filler (even-odd, so holes work), gradients and textured
// quads through SDL_RenderGeometry. Callers give a local-to-screen matrix; the painter cuts curves
// finely enough for the scale they end up at.
class Painter {
public:
    Painter(SDL_Renderer* renderer, TextCache& text, glm::vec2 screenSize);

    SDL_Renderer* sdl() const { return renderer_; }
    TextCache& text() const { return text_; }
    glm::vec2 screenSize() const { return screenSize_; }
    bool antialias = true;  // smooth the edges of opaque shapes

    // Limits drawing to a box (x0, y0, x1, y1 in pixels); nullopt lifts the limit.
    void SetClip(const std::optional<glm::vec4>& clip);
    const std::optional<glm::vec4>& clip() const { return clip_; }

    void Clear(glm::vec4 color);
    void FillRect(glm::vec4 box, glm::vec4 color);
    // A shape of `size` whose local units reach the screen through `toScreen`.
    void DrawShape(const Shape& shape, glm::vec2 size, const glm::mat3& toScreen, glm::vec4 color,
                   const ShapeFill* fill = nullptr);
    void FillOutline(const Outline& screenOutline, glm::vec4 color);
    void Stroke(const std::vector<glm::vec2>& screenPoints, bool closed, float width, glm::vec4 color);
    // A texture over a quad given by its screen corners: top-left, top-right, bottom-right, bottom-left.
    void DrawTexture(SDL_Texture* texture, const std::array<glm::vec2, 4>& corners, glm::vec4 color);

    // How many screen pixels one local unit spans under `m` (the mean of its two axes).
    static float ScaleOf(const glm::mat3& m);

private:
    bool Visible(glm::vec4 bounds) const;

    SDL_Renderer* renderer_;
    TextCache& text_;
    glm::vec2 screenSize_;
    std::optional<glm::vec4> clip_;
    std::vector<Sint16> xs_, ys_;  // reused vertex buffers
};

}  // namespace kippo::platform
