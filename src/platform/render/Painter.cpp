#include "platform/render/Painter.hpp"

#include <SDL2_gfxPrimitives.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Color.hpp"

namespace kippo::platform {
namespace {

// SDL2_gfx takes 16-bit coordinates; anything farther out is clipped to the screen first.
constexpr float kCoordinateLimit = 16000;

Sint16 Coord(float v) { return static_cast<Sint16>(std::lround(std::clamp(v, -32000.0f, 32000.0f))); }

SDL_FPoint Point(glm::vec2 p) { return SDL_FPoint{p.x, p.y}; }

}  // namespace

Painter::Painter(SDL_Renderer* renderer, TextCache& text, glm::vec2 screenSize)
    : renderer_(renderer), text_(text), screenSize_(screenSize) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

float Painter::ScaleOf(const glm::mat3& m) {
    return 0.5f * (glm::length(glm::vec2(m[0])) + glm::length(glm::vec2(m[1])));
}

void Painter::SetClip(const std::optional<glm::vec4>& clip) {
    clip_ = clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
    int x1 = static_cast<int>(std::ceil(clip->z)), y1 = static_cast<int>(std::ceil(clip->w));
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

bool Painter::Visible(glm::vec4 b) const {
    glm::vec4 area = clip_ ? *clip_ : glm::vec4(0, 0, screenSize_.x, screenSize_.y);
    return b.z >= area.x && b.x <= area.z && b.w >= area.y && b.y <= area.w && area.z > area.x && area.w > area.y;
}

void Painter::Clear(glm::vec4 color) {
    SDL_Color c = Color::ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void Painter::FillRect(glm::vec4 box, glm::vec4 color) {
    SDL_Color c = Color::ToSdl(color);
    if (c.a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect rect{box.x, box.y, box.z - box.x, box.w - box.y};
    SDL_RenderFillRectF(renderer_, &rect);
}

void Painter::DrawShape(const Shape& shape, glm::vec2 size, const glm::mat3& toScreen, glm::vec4 color,
                        const ShapeFill* fill) {
    if (color.a <= 0) return;
    float scale = ScaleOf(toScreen);
    if (shape.kind == Shape::Kind::Line) {
        std::vector<glm::vec2> points;
        points.reserve(shape.vertices.size());
        for (glm::vec2 p : shape.vertices) points.emplace_back(toScreen * glm::vec3(p, 1));
        Stroke(points, false, shape.thickness * scale, color);
        return;
    }
    if (shape.kind == Shape::Kind::Gradient) {
        glm::vec2 h = glm::abs(size) * 0.5f;
        SDL_Color top = Color::ToSdl(color), bottom = Color::ToSdl(shape.endColor * glm::vec4(1, 1, 1, color.a));
        const glm::vec2 local[4] = {{-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}, {-h.x, -h.y}};
        SDL_Vertex v[4];
        glm::vec4 b{1e9f, 1e9f, -1e9f, -1e9f};
        for (int i = 0; i < 4; ++i) {
            glm::vec2 p(toScreen * glm::vec3(local[i], 1));
            b = {std::min(b.x, p.x), std::min(b.y, p.y), std::max(b.z, p.x), std::max(b.w, p.y)};
            v[i] = SDL_Vertex{Point(p), i < 2 ? top : bottom, SDL_FPoint{0, 0}};
        }
        if (!Visible(b)) return;
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
        return;
    }
    Outline outline = shape.BuildOutline(size, scale);
    if (fill && fill->amount < 1) {
        glm::vec4 bounds = shape.kind == Shape::Kind::Polygon ? outline.Bounds()
                                                              : glm::vec4(-glm::abs(size) * 0.5f, glm::abs(size) * 0.5f);
        outline = Shape::ApplyFill(outline, bounds, *fill);
    }
    outline.Transform(toScreen);
    FillOutline(outline, color);
}

void Painter::FillOutline(const Outline& outline, glm::vec4 color) {
    if (outline.empty()) return;
    glm::vec4 bounds = outline.Bounds();
    if (!Visible(bounds)) return;
    const Outline* shape = &outline;
    Outline clipped;
    if (std::max({std::abs(bounds.x), std::abs(bounds.y), std::abs(bounds.z), std::abs(bounds.w)}) > kCoordinateLimit) {
        clipped = outline.ClippedTo(glm::vec4(-4, -4, screenSize_.x + 4, screenSize_.y + 4));
        if (clipped.empty()) return;
        shape = &clipped;
    }
    // One polygon for SDL2_gfx: each further contour is reached from the first one's start and
    // left again the same way; the even-odd filler cancels the twice-walked bridge.
    xs_.clear();
    ys_.clear();
    glm::vec2 anchor{};
    bool first = true;
    for (const Outline::Contour& c : shape->contours) {
        if (c.size() < 3) continue;
        if (first) anchor = c.front();
        for (glm::vec2 p : c) {
            xs_.push_back(Coord(p.x));
            ys_.push_back(Coord(p.y));
        }
        xs_.push_back(Coord(c.front().x));
        ys_.push_back(Coord(c.front().y));
        if (!first) {
            xs_.push_back(Coord(anchor.x));
            ys_.push_back(Coord(anchor.y));
        }
        first = false;
    }
    if (xs_.size() < 3) return;
    SDL_Color c = Color::ToSdl(color);
    filledPolygonRGBA(renderer_, xs_.data(), ys_.data(), static_cast<int>(xs_.size()), c.r, c.g, c.b, c.a);
    if (antialias && c.a == 255) {
        for (const Outline::Contour& contour : shape->contours) {
            if (contour.size() < 3) continue;
            xs_.clear();
            ys_.clear();
            for (glm::vec2 p : contour) {
                xs_.push_back(Coord(p.x));
                ys_.push_back(Coord(p.y));
            }
            aapolygonRGBA(renderer_, xs_.data(), ys_.data(), static_cast<int>(xs_.size()), c.r, c.g, c.b, c.a);
        }
    }
}

void Painter::Stroke(const std::vector<glm::vec2>& points, bool closed, float width, glm::vec4 color) {
    if (points.size() < 2) return;
    SDL_Color c = Color::ToSdl(color);
    if (c.a == 0) return;
    auto w = static_cast<Uint8>(std::clamp(std::lround(width), 1L, 255L));
    size_t segments = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        glm::vec2 a = points[i], b = points[(i + 1) % points.size()];
        glm::vec4 bounds{std::min(a.x, b.x) - width, std::min(a.y, b.y) - width, std::max(a.x, b.x) + width,
                         std::max(a.y, b.y) + width};
        if (!Visible(bounds)) continue;
        thickLineRGBA(renderer_, Coord(a.x), Coord(a.y), Coord(b.x), Coord(b.y), w, c.r, c.g, c.b, c.a);
    }
}

void Painter::DrawTexture(SDL_Texture* texture, const std::array<glm::vec2, 4>& q, glm::vec4 color) {
    glm::vec4 bounds{std::min({q[0].x, q[1].x, q[2].x, q[3].x}), std::min({q[0].y, q[1].y, q[2].y, q[3].y}),
                     std::max({q[0].x, q[1].x, q[2].x, q[3].x}), std::max({q[0].y, q[1].y, q[2].y, q[3].y})};
    if (!texture || color.a <= 0 || !Visible(bounds)) return;
    SDL_Color c = Color::ToSdl(color);
    bool upright = std::abs(q[0].y - q[1].y) < 0.01f && std::abs(q[0].x - q[3].x) < 0.01f && q[1].x > q[0].x &&
                   q[3].y > q[0].y;
    if (upright) {
        // Straight text keeps its pixels exact.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_FRect dest{std::round(q[0].x), std::round(q[0].y), q[1].x - q[0].x, q[3].y - q[0].y};
        SDL_RenderCopyF(renderer_, texture, nullptr, &dest);
        return;
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{Point(q[static_cast<size_t>(i)]), c, uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

}  // namespace kippo::platform
