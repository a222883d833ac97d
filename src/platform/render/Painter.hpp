#pragma once

#include <SDL.h>

#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Mesh.hpp"
#include "platform/render/Outline.hpp"
#include "platform/render/Shape.hpp"
#include "platform/render/TextCache.hpp"

namespace kippo::platform {

class PictureCache;
class ShapeCache;

// Draws shapes, lines and text on one SDL renderer in screen pixels (x right, y down). Opaque
// shapes and concave polygons go through SDL2_gfx's polygon filler (the fastest in software),
// translucent and cut shapes through SDL_RenderGeometry's triangles (no doubled seams); SDL2_gfx
// also smooths the edges of opaque shapes and strokes lines. Callers give a
// local-to-screen matrix; the painter cuts curves finely enough for the scale they end up at.
// Given a ShapeCache, a shape that keeps its look is copied from its picture instead.

class Painter {
public:
    // Vertex buffers that outlive one frame's painter, so drawing allocates nothing
    // once they have grown to the scene's largest shape.
    struct Buffers {
        std::vector<Sint16> xs, ys;
        std::vector<SDL_Vertex> vertices;
    };

    Painter(SDL_Renderer* renderer, TextCache& text, glm::vec2 screenSize, Buffers& buffers);
    // With buffers of its own, for a one-off drawing.
    Painter(SDL_Renderer* renderer, TextCache& text, glm::vec2 screenSize)
        : Painter(renderer, text, screenSize, ownBuffers_) {}

    SDL_Renderer* sdl() const { return renderer_; }
    TextCache& text() const { return text_; }
    glm::vec2 screenSize() const { return screenSize_; }
    bool antialias = true;  // smooth the edges of opaque shapes
    ShapeCache* cache = nullptr;  // pictures of shapes that keep their look, when given
    PictureCache* pictures = nullptr;  // the renderer's cached pictures; null draws them shape by shape

    // Limits drawing to a box (x0, y0, x1, y1 in pixels); nullopt lifts the limit.
    void SetClip(const std::optional<glm::vec4>& clip);
    const std::optional<glm::vec4>& clip() const { return clip_; }

    void Clear(glm::vec4 color);
    void FillRect(glm::vec4 box, glm::vec4 color);
    // A shape of `size` whose local units reach the screen through `toScreen`.
    void DrawShape(const Shape& shape, glm::vec2 size, const glm::mat3& toScreen, glm::vec4 color,
                   const ShapeFill* fill = nullptr);
    void FillMesh(const Mesh& screenMesh, glm::vec4 color);
    // Each contour on its own; `smooth` also smooths the edges (when antialias is on and the
    // colour opaque).
    void FillOutline(const Outline& screenOutline, glm::vec4 color, bool smooth = true);
    void Stroke(const std::vector<glm::vec2>& screenPoints, bool closed, float width, glm::vec4 color);
    // A texture over a quad given by its screen corners: top-left, top-right, bottom-right, bottom-left.
    void DrawTexture(SDL_Texture* texture, const std::array<glm::vec2, 4>& corners, glm::vec4 color);

private:
    bool Visible(glm::vec4 bounds) const;
    // The screen box a shape of `size` can cover under `toScreen`, before it is built.
    static glm::vec4 ScreenBounds(const Shape& shape, glm::vec2 size, const glm::mat3& toScreen, float scale);
    void SmoothEdges(const Outline& screenOutline, glm::vec4 color);
    void DrawGradient(glm::vec2 half, const glm::mat3& toScreen, glm::vec4 top, glm::vec4 bottom);
    // SDL2_gfx takes 16-bit coordinates: an outline reaching farther is clipped to the screen.
    const Outline& InRange(const Outline& outline, Outline& clipped) const;
    void ToCoords(const Outline::Contour& contour);  // into xs_, ys_

    SDL_Renderer* renderer_;
    TextCache& text_;
    glm::vec2 screenSize_;
    std::optional<glm::vec4> clip_;
    Buffers ownBuffers_;
    Buffers& buffers_;
};

}  // namespace kippo::platform
