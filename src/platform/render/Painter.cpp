/*
 * Draws rectangles, shapes, strokes and textures in screen pixels through an SDL renderer.
 * DrawShape is the hub: it offers the shape to the cache if there is one, drops it when its padded
 * bounds miss the visible area, then picks a stroke, a gradient, an SDL2_gfx polygon or a triangle
 * mesh. Partial fills are cut in local units before the transform to pixels. The clip set here
 * serves both this class's own culling and SDL's clipping. The scratch buffers are shared by the
 * fills, each refilling them just before its drawing call.
 */
#include "platform/render/Painter.hpp"

#include <SDL2_gfxPrimitives.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Color.hpp"
#include "platform/render/ShapeCache.hpp"

namespace kippo::platform {
namespace {

// SDL2_gfx takes 16-bit coordinates; anything farther out is clipped to the screen first.
constexpr float kCoordinateLimit = 16000;

// Clamping comes before the narrowing cast, so a far point stays on its own side instead of
// wrapping round the 16-bit range.
Sint16 Coord(float v) {
    return static_cast<Sint16>(std::lround(std::clamp(v, -32000.0f, 32000.0f)));
}

SDL_FPoint Point(glm::vec2 p) {
    return SDL_FPoint{p.x, p.y};
}

constexpr float kGradientBand = 2;  // pixels per band of an upright gradient

// How many screen pixels one local unit spans under `m` (the mean of its two axes).
float ScaleOf(const glm::mat3& m) {
    // The first two columns are the images of the local axes, so rotation does not affect their
    // lengths. Axes of 50 and 30 pixels give 40.
    return 0.5f * (glm::length(glm::vec2(m[0])) + glm::length(glm::vec2(m[1])));
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, TextCache& text, glm::vec2 screenSize, Buffers& buffers)
    : renderer_(renderer), text_(text), screenSize_(screenSize), buffers_(buffers) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::SetClip(const std::optional<glm::vec4>& clip) {
    clip_ = clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Rounds outwards so partly covered pixels stay drawable: x from 10.2 to 20.1 becomes 10 to
    // 21, a width of 11. An inverted box gets size zero rather than a negative one.
    int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
    int x1 = static_cast<int>(std::ceil(clip->z)), y1 = static_cast<int>(std::ceil(clip->w));
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

glm::vec4 Painter::ScreenBounds(const Shape& shape, glm::vec2 size, const glm::mat3& toScreen, float scale) {
    // Starts inverted so that the first point sets all four sides. A polygon or line without
    // vertices keeps the inverted box, which Visible rejects.
    glm::vec4 b{1e9f, 1e9f, -1e9f, -1e9f};
    auto grow = [&](glm::vec2 local) {
        glm::vec2 p(toScreen * glm::vec3(local, 1));
        b = {std::min(b.x, p.x), std::min(b.y, p.y), std::max(b.z, p.x), std::max(b.w, p.y)};
    };
    if (shape.kind == Shape::Kind::Polygon || shape.kind == Shape::Kind::Line) {
        for (glm::vec2 p : shape.vertices) grow(p);
    } else {
        glm::vec2 half = glm::abs(size) * 0.5f;
        for (glm::vec2 corner : {glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y), glm::vec2(half.x, half.y),
                                 glm::vec2(-half.x, half.y)})
            grow(corner);
    }
    // Stroke widths and smoothed edges reach a little beyond the points.
    float pad = 2.0f + (shape.kind == Shape::Kind::Line ? shape.thickness * scale : 0.0f);
    return {b.x - pad, b.y - pad, b.z + pad, b.w + pad};
}

bool Painter::Visible(glm::vec4 b) const {
    glm::vec4 area = clip_ ? *clip_ : glm::vec4(0, 0, screenSize_.x, screenSize_.y);
    // Boxes that only touch the area count as visible; an area without width or height shows
    // nothing.
    return b.z >= area.x && b.x <= area.z && b.w >= area.y && b.y <= area.w && area.z > area.x && area.w > area.y;
}

void Painter::Clear(glm::vec4 color) {
    SDL_Color c = Color::ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void Painter::FillRect(glm::vec4 box, glm::vec4 color) {
    SDL_Color c = Color::ToSdl(color);
    // Tests the rounded byte, so an alpha too faint to reach 1 of 255 is skipped as well.
    if (c.a == 0) return;
    if (c.a != 255 && cache && cache->FillTranslucent(box, c)) return;
    // Opaque fills skip blending, which the software renderer does pixel by pixel.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect rect{box.x, box.y, box.z - box.x, box.w - box.y};
    SDL_RenderFillRectF(renderer_, &rect);
}

void Painter::DrawShape(const Shape& shape, glm::vec2 size, const glm::mat3& toScreen, glm::vec4 color,
                        const ShapeFill* fill) {
    if (color.a <= 0) return;
    // A full fill shows the whole shape, which looks the same each frame.
    if (cache && (!fill || fill->amount >= 1) && cache->Draw(*this, shape, size, toScreen, color)) return;
    float scale = ScaleOf(toScreen);
    // A shape wholly off the screen is skipped before its outline is built: most of a long
    // level's sprites are off it in any frame.
    if (!Visible(ScreenBounds(shape, size, toScreen, scale))) return;
    if (shape.kind == Shape::Kind::Line) {
        std::vector<glm::vec2> points;
        points.reserve(shape.vertices.size());
        for (glm::vec2 p : shape.vertices) points.emplace_back(toScreen * glm::vec3(p, 1));
        // Thickness is in local units like the vertices: 0.2 at 50 pixels per unit is a stroke 10
        // pixels wide.
        Stroke(points, false, shape.thickness * scale, color);
        return;
    }
    if (shape.kind == Shape::Kind::Gradient) {
        // Only the end colour's alpha is multiplied by the draw alpha, so both ends fade together:
        // 0.5 at a draw alpha of 0.8 becomes 0.4.
        DrawGradient(glm::abs(size) * 0.5f, toScreen, color, shape.endColor * glm::vec4(1, 1, 1, color.a));
        return;
    }
    Outline outline = shape.BuildOutline(size, scale);
    std::optional<std::vector<Outline::Contour>> regions;
    if (fill) regions = Shape::FillRegions(shape.FillBounds(size), *fill);
    // Compared after rounding, as the drawing calls see it: an alpha of 0.999 already counts as
    // opaque.
    bool opaque = Color::Byte(color.a) == 255;
    // Only a single contour may go this way: FillOutline fills contours one after another, so a
    // hole would be painted over.
    if (!regions && (opaque || shape.kind == Shape::Kind::Polygon) && outline.contours.size() == 1) {
        // SDL2_gfx fills an opaque polygon span by span, several times faster than triangles.
        outline.Transform(toScreen);
        FillOutline(outline, color, true);
        return;
    }
    Mesh mesh = shape.BuildMesh(outline);
    if (mesh.empty()) {
        // A cut concave polygon: SDL2_gfx's filler takes each piece.
        for (const Outline::Contour& region : regions ? *regions : std::vector<Outline::Contour>{}) {
            // Outline and regions are both in local units here, so the cut must come before the
            // transform.
            Outline piece = outline.ClippedTo(region);
            piece.Transform(toScreen);
            FillOutline(piece, color, false);
        }
        return;
    }
    if (regions) {
        Mesh shown;
        // Each region cuts the whole mesh, and the results are gathered. When the regions leave
        // nothing, FillMesh returns without drawing.
        for (const Outline::Contour& region : *regions) shown.Append(mesh.ClippedTo(region));
        mesh = std::move(shown);
    }
    // Triangles never blend a shared edge twice, so translucent and cut shapes show no seams.
    mesh.Transform(toScreen);
    FillMesh(mesh, color);
    // Smoothed edges only round a whole shape: a cut one would get them along the cut too.
    if (!regions && opaque) {
        // The mesh was transformed on its own; the outline is still in local units until here.
        outline.Transform(toScreen);
        SmoothEdges(outline, color);
    }
}

void Painter::DrawGradient(glm::vec2 half, const glm::mat3& toScreen, glm::vec4 top, glm::vec4 bottom) {
    // Runs round the rectangle from the local top-left corner, so the first two corners take the
    // top colour and the last two the bottom colour.
    const glm::vec2 local[4] = {{-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}};
    glm::vec2 corners[4];
    glm::vec4 b{1e9f, 1e9f, -1e9f, -1e9f};
    for (int i = 0; i < 4; ++i) {
        corners[i] = glm::vec2(toScreen * glm::vec3(local[i], 1));
        b = {std::min(b.x, corners[i].x), std::min(b.y, corners[i].y), std::max(b.z, corners[i].x),
             std::max(b.w, corners[i].y)};
    }
    if (!Visible(b)) return;
    // Holds when there is no rotation or shear and local up is screen up. A vertically flipped
    // gradient fails the last test and takes the triangle path, where each corner carries its own
    // colour.
    bool upright = std::abs(toScreen[0].y) < 1e-6f && std::abs(toScreen[1].x) < 1e-6f && toScreen[1].y < 0;
    if (upright) {
        // A sky: bands of plain rectangles, far faster than shaded triangles in software.
        glm::vec4 area = clip_ ? *clip_ : glm::vec4(0, 0, screenSize_.x, screenSize_.y);
        // Bands cover only the visible rows, so a gradient far taller than the screen costs no
        // more than the screen's height.
        float y0 = std::max(b.y, area.y), y1 = std::min(b.w, area.w);
        for (float y = y0; y < y1; y += kGradientBand) {
            // Takes the colour at the band's middle, measured over the full box so that clipping
            // does not shift it: for a box from 0 to 100, the band at y = 10 gets t = 0.11. The
            // lower limit on the height prevents division by zero.
            float t = (std::min(y + kGradientBand * 0.5f, b.w) - b.y) / std::max(b.w - b.y, 1e-3f);
            FillRect({b.x, y, b.z, std::min(y + kGradientBand, y1)}, glm::mix(top, bottom, t));
        }
        return;
    }
    SDL_Color t = Color::ToSdl(top), u = Color::ToSdl(bottom);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{Point(corners[i]), i < 2 ? t : u, SDL_FPoint{0, 0}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void Painter::FillMesh(const Mesh& mesh, glm::vec4 color) {
    if (mesh.empty() || !Visible(mesh.Bounds())) return;
    SDL_Color c = Color::ToSdl(color);
    auto& vertices = buffers_.vertices;
    vertices.clear();
    for (glm::vec2 p : mesh.points) vertices.push_back(SDL_Vertex{Point(p), c, SDL_FPoint{0, 0}});
    // SDL2_gfx leaves blending off after opaque shapes.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), mesh.indices.data(),
                       static_cast<int>(mesh.indices.size()));
}

void Painter::FillOutline(const Outline& outline, glm::vec4 color, bool smooth) {
    if (outline.empty() || !Visible(outline.Bounds())) return;
    Outline clipped;
    // InRange returns either its input or the local it filled, so that local must outlive this
    // pointer.
    const Outline* shape = &InRange(outline, clipped);
    SDL_Color c = Color::ToSdl(color);
    for (const Outline::Contour& contour : shape->contours) {
        if (contour.size() < 3) continue;
        ToCoords(contour);
        filledPolygonRGBA(renderer_, buffers_.xs.data(), buffers_.ys.data(), static_cast<int>(buffers_.xs.size()), c.r,
                          c.g, c.b, c.a);
    }
    // The smoothed line is drawn over the fill's own border; on a translucent shape those pixels
    // would blend twice.
    if (smooth && antialias && c.a == 255) SmoothEdges(*shape, color);
}

const Outline& Painter::InRange(const Outline& outline, Outline& clipped) const {
    glm::vec4 b = outline.Bounds();
    // Tests the farthest bound on either axis. Beyond the limit the outline is properly clipped,
    // because Coord clamps x and y separately and would bend the edges.
    if (std::max({std::abs(b.x), std::abs(b.y), std::abs(b.z), std::abs(b.w)}) <= kCoordinateLimit) return outline;
    // The four-pixel margin keeps the edges made by the cut outside the screen.
    clipped = outline.ClippedTo(glm::vec4(-4, -4, screenSize_.x + 4, screenSize_.y + 4));
    return clipped;
}

void Painter::SmoothEdges(const Outline& outline, glm::vec4 color) {
    if (!Visible(outline.Bounds())) return;
    Outline clipped;
    SDL_Color c = Color::ToSdl(color);
    for (const Outline::Contour& contour : InRange(outline, clipped).contours) {
        if (contour.size() < 3) continue;
        ToCoords(contour);
        aapolygonRGBA(renderer_, buffers_.xs.data(), buffers_.ys.data(), static_cast<int>(buffers_.xs.size()), c.r, c.g,
                      c.b, c.a);
    }
}

// Overwrites the shared coordinate arrays, so each contour must be drawn before the next one is
// converted.
void Painter::ToCoords(const Outline::Contour& contour) {
    buffers_.xs.clear();
    buffers_.ys.clear();
    for (glm::vec2 p : contour) {
        buffers_.xs.push_back(Coord(p.x));
        buffers_.ys.push_back(Coord(p.y));
    }
}

void Painter::Stroke(const std::vector<glm::vec2>& points, bool closed, float width, glm::vec4 color) {
    if (points.size() < 2) return;
    SDL_Color c = Color::ToSdl(color);
    if (c.a == 0) return;
    // The line call takes its width as a byte. A stroke of 0.3 pixels rounds to 0 but is still
    // drawn one pixel wide.
    auto w = static_cast<Uint8>(std::clamp(std::lround(width), 1L, 255L));
    // Four points make four segments when closed and three when open; the modulo below wraps only
    // in the closed case.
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
    // The corners run top-left, top-right, bottom-right, bottom-left. Rotated or mirrored quads
    // fail this test and are drawn as textured triangles.
    bool upright =
        std::abs(q[0].y - q[1].y) < 0.01f && std::abs(q[0].x - q[3].x) < 0.01f && q[1].x > q[0].x && q[3].y > q[0].y;
    if (upright) {
        // Straight text keeps its pixels exact.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        // Only the position is rounded to whole pixels; the size stays as given, so the texture is
        // not stretched by rounding.
        SDL_FRect dest{std::round(q[0].x), std::round(q[0].y), q[1].x - q[0].x, q[3].y - q[0].y};
        SDL_RenderCopyF(renderer_, texture, nullptr, &dest);
        return;
    }
    // On this path the vertices carry the tint, so the modulation an earlier upright draw may have
    // left on the texture is set back to neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{Point(q[static_cast<size_t>(i)]), c, uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

}  // namespace kippo::platform
