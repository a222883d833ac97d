/*
 * Keeps finished pictures of shapes as textures, so that a shape drawn again with the same look
 * costs a copy instead of a new rasterisation. Draw looks the shape up by a hash of its look; a
 * new shape is only noted, and a later draw has Paint render it in software and upload it.
 * FillTranslucent keeps separate one-colour sheets for large see-through boxes on a software
 * renderer. EndFrame must run once after each frame's draws: it ages both stores by the shared
 * frame counter, frees what has gone unused and resets the painting allowance.
 */
#include "platform/render/ShapeCache.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Color.hpp"

namespace kippo::platform {
namespace {

constexpr int kPad = 2;                   // pixels around a picture for its smoothed edges
// A shape last drawn in frame 10 is still known in frame 12 and is forgotten at the end of that
// frame if it was not drawn again.
constexpr std::uint64_t kSeenFrames = 2;  // a shape met once is remembered this long
constexpr std::uint64_t kKeptFrames = 60; // a picture unused this long is dropped

// FNV-1a over everything that decides how the shape looks on screen, its place aside.
class Hasher {
public:
    // Hashes the raw bytes of the value, so T must be trivially copyable and free of padding,
    // whose content could differ between equal values.
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
    }
    void AddBytes(const void* data, size_t count) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < count; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// The mean length of the two axes, as pixels per unit: axes of 2 and 4 give 3.
float ScaleOf(const glm::mat3& m) {
    return 0.5f * (glm::length(glm::vec2(m[0])) + glm::length(glm::vec2(m[1])));
}

}  // namespace

ShapeCache::ShapeCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// SDL frees a renderer's textures along with it, so the cache has to go before its renderer does.
// Entries without a picture hold no texture.
ShapeCache::~ShapeCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    for (Sheet& sheet : sheets_) SDL_DestroyTexture(sheet.texture);
}

bool ShapeCache::FillTranslucent(glm::vec4 box, SDL_Color color) {
    if (!software_) return false;
    // Both edges are rounded, not the width, so boxes that share an edge still meet: 10.4 to 20.6
    // becomes 10 to 21, and a neighbour starts at 21.
    SDL_Rect rect{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)), 0, 0};
    rect.w = static_cast<int>(std::lround(box.z)) - rect.x;
    rect.h = static_cast<int>(std::lround(box.w)) - rect.y;
    if (rect.w <= 0 || rect.h <= 0 || rect.w * rect.h < kSheetArea) return false;
    // The sheet has no alpha of its own, so the copy takes SDL's constant-alpha blend.
    Uint32 rgb = (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b;
    glm::ivec2 size(rect.w, rect.h);
    // Alpha is left out of the match, so a box that fades keeps using one sheet.
    auto it = std::find_if(sheets_.begin(), sheets_.end(),
                           [&](const Sheet& sheet) { return sheet.size == size && sheet.rgb == rgb; });
    if (it == sheets_.end()) {
        // With the list full, new sizes and colours are refused until EndFrame drops a sheet.
        if (sheets_.size() >= kMostSheets) return false;
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
        if (!texture) return false;
        std::vector<Uint32> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), rgb);
        if (SDL_UpdateTexture(texture, nullptr, pixels.data(), size.x * 4) != 0 ||
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND) != 0) {
            SDL_DestroyTexture(texture);
            return false;
        }
        sheets_.push_back({texture, size, rgb, frame_});
        // push_back may move the list's storage, so the iterator is taken afresh.
        it = sheets_.end() - 1;
    }
    it->lastFrame = frame_;
    // Set on every use, because boxes of different alpha share the sheet.
    SDL_SetTextureAlphaMod(it->texture, color.a);
    return SDL_RenderCopy(renderer_, it->texture, nullptr, &rect) == 0;
}

size_t ShapeCache::pictureCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.second.texture != nullptr; }));
}

// False means that nothing was drawn from the cache and the shape still has to be drawn directly.
bool ShapeCache::Draw(Painter& painter, const Shape& shape, glm::vec2 size, const glm::mat3& toScreen,
                      glm::vec4 color) {
    // The key below does not cover endColor, so two gradients that differ only there would share a
    // picture.
    if (shape.kind == Shape::Kind::Gradient) return false;
    glm::mat3 linear = toScreen;
    // Without the translation, a shape that merely moves keeps its picture; turning or scaling it
    // makes a new key.
    linear[2] = glm::vec3(0, 0, 1);
    SDL_Color c = Color::ToSdl(color);
    Hasher hasher;
    hasher.Add(shape.kind);
    hasher.Add(shape.cornerRadius);
    hasher.Add(shape.thickness);
    hasher.Add(shape.points);
    hasher.Add(shape.innerRatio);
    hasher.AddBytes(shape.vertices.data(), shape.vertices.size() * sizeof(glm::vec2));
    hasher.Add(size);
    hasher.Add(glm::vec4(linear[0].x, linear[0].y, linear[1].x, linear[1].y));
    hasher.Add(c);
    hasher.Add(painter.antialias);
    Entry& entry = entries_[Key{hasher.value()}];
    // Zero stands for never drawn, so frame_ must not be 0 here. A shape drawn twice within one
    // frame already counts as seen the second time.
    bool seenBefore = entry.lastFrame != 0;
    entry.lastFrame = frame_;
    // Remembered in the entry, so that an oversized shape is not measured again on each draw.
    if (entry.tooLarge) return false;
    if (!entry.texture) {
        // The allowance is checked before painting, so the last picture may overshoot it; shapes
        // turned away try again at their next draw.
        if (!seenBefore || picturedThisFrame_ >= PictureBudget()) return false;
        if (!Paint(painter, shape, size, linear, color, entry)) return false;
        picturedThisFrame_ += static_cast<size_t>(entry.extent.x) * static_cast<size_t>(entry.extent.y);
    }
    // Snapped to whole pixels, so the picture is copied without resampling: a position of (100.6,
    // 50.2) with origin (-12, -12) lands at (89, 38).
    glm::ivec2 at = glm::ivec2(glm::round(glm::vec2(toScreen[2]))) + entry.origin;
    const glm::ivec4& in = entry.solid;
    if (in.z <= in.x) {
        SDL_Rect dest{at.x, at.y, entry.extent.x, entry.extent.y};
        SDL_RenderCopy(renderer_, entry.texture, nullptr, &dest);
        return true;
    }
    // The solid middle as a plain fill, which needs no blending; only the rim is copied.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Full alpha is right here because Paint sets `solid` only for an opaque colour.
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_Rect middle{at.x + in.x, at.y + in.y, in.z - in.x, in.w - in.y};
    SDL_RenderFillRect(renderer_, &middle);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const int w = entry.extent.x, h = entry.extent.y;
    // Top and bottom strips take the full width and the side strips only the height between them,
    // so no edge pixel is blended twice. A 100 by 60 picture with its middle from (10, 10) to (90,
    // 50) gives two strips of 100 by 10 and two of 10 by 40.
    const SDL_Rect rim[4] = {{0, 0, w, in.y}, {0, in.w, w, h - in.w}, {0, in.y, in.x, in.w - in.y},
                             {in.z, in.y, w - in.z, in.w - in.y}};
    for (const SDL_Rect& part : rim) {
        if (part.w <= 0 || part.h <= 0) continue;
        SDL_Rect dest{at.x + part.x, at.y + part.y, part.w, part.h};
        SDL_RenderCopy(renderer_, entry.texture, &part, &dest);
    }
    return true;
}

// Grows a cross of opaque pixels from the centre to its full width and height, then shrinks that
// box until its border is opaque. Expects 32-bit pixels with alpha in the top byte; an all-zero
// result means no usable middle.
glm::ivec4 ShapeCache::SolidMiddle(const SDL_Surface& picture) {
    const int w = picture.w, h = picture.h;
    const auto* pixels = static_cast<const Uint32*>(picture.pixels);
    const int stride = picture.pitch / 4;
    auto solid = [&](int x, int y) { return (pixels[y * stride + x] >> 24) == 255; };
    const int cx = w / 2, cy = h / 2;
    if (!solid(cx, cy)) return {};
    int x0 = cx, x1 = cx, y0 = cy, y1 = cy;
    while (x0 > 0 && solid(x0 - 1, cy)) --x0;
    while (x1 < w - 1 && solid(x1 + 1, cy)) ++x1;
    while (y0 > 0 && solid(cx, y0 - 1)) --y0;
    while (y1 < h - 1 && solid(cx, y1 + 1)) ++y1;
    // Shrink towards the centre until the box's whole border is solid: in a convex shape,
    // so is everything inside it.
    auto borderSolid = [&] {
        for (int x = x0; x <= x1; ++x) {
            if (!solid(x, y0) || !solid(x, y1)) return false;
        }
        for (int y = y0; y <= y1; ++y) {
            if (!solid(x0, y) || !solid(x1, y)) return false;
        }
        return true;
    };
    // Steps of a fortieth keep the border scans few: a box 400 wide loses 20 per round and is
    // given up after at most 20 rounds.
    const int dx = std::max(1, (x1 - x0) / 40), dy = std::max(1, (y1 - y0) / 40);
    while (x1 - x0 >= 16 && y1 - y0 >= 16 && !borderSolid()) {
        x0 += dx;
        x1 -= dx;
        y0 += dy;
        y1 -= dy;
    }
    if (x1 - x0 < 16 || y1 - y0 < 16) return {};
    // Right and bottom are exclusive, so Draw gets the width as z - x.
    return {x0, y0, x1 + 1, y1 + 1};
}

bool ShapeCache::Paint(Painter& painter, const Shape& shape, glm::vec2 size, const glm::mat3& linear,
                       glm::vec4 color, Entry& entry) {
    glm::vec4 bounds;
    if (shape.kind == Shape::Kind::Line) {
        // A line has no outline, so its box is the points' box widened by half the stroke:
        // thickness 4 at 2 pixels per unit reaches 4 pixels.
        float reach = 0.5f * shape.thickness * ScaleOf(linear);
        bounds = {1e9f, 1e9f, -1e9f, -1e9f};
        for (glm::vec2 p : shape.vertices) {
            glm::vec2 q(linear * glm::vec3(p, 1));
            bounds = {std::min(bounds.x, q.x - reach), std::min(bounds.y, q.y - reach), std::max(bounds.z, q.x + reach),
                      std::max(bounds.w, q.y + reach)};
        }
        if (shape.vertices.size() < 2) return false;
    } else {
        Outline outline = shape.BuildOutline(size, ScaleOf(linear));
        if (outline.empty()) return false;
        outline.Transform(linear);
        bounds = outline.Bounds();
    }
    // Rounded outwards and padded: bounds from -10.3 to 10.3 start at -13 and make a picture 26
    // pixels wide.
    glm::ivec2 origin(static_cast<int>(std::floor(bounds.x)) - kPad, static_cast<int>(std::floor(bounds.y)) - kPad);
    glm::ivec2 extent(static_cast<int>(std::ceil(bounds.z)) + kPad - origin.x,
                      static_cast<int>(std::ceil(bounds.w)) + kPad - origin.y);
    size_t bytes = static_cast<size_t>(extent.x) * static_cast<size_t>(extent.y) * 4;
    // Size depends only on what the key covers, so this refusal is final for the entry, while the
    // memory limit below can pass once other pictures are dropped.
    if (extent.x > kLargestSide || extent.y > kLargestSide) {
        entry.tooLarge = true;
        return false;
    }
    if (bytes_ + bytes > kMostBytes) return false;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, extent.x, extent.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    // Clear to the shape's own colour, see-through: blending its smoothed edges onto it keeps
    // their colour, where a black background would darken them.
    SDL_Color c = Color::ToSdl(color);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, 0));
    SDL_Renderer* soft = SDL_CreateSoftwareRenderer(surface);
    if (soft) {
        Painter picture(soft, painter.text(), glm::vec2(extent), buffers_);
        picture.antialias = painter.antialias;
        glm::mat3 place = linear;
        // Moves the picture's top left corner to pixel (0, 0).
        place[2] = glm::vec3(-glm::vec2(origin), 1);
        picture.DrawShape(shape, size, place, color);
        // The drawing has to reach the surface before its pixels are read below, and the renderer
        // has to go before the surface it draws into.
        SDL_RenderFlush(soft);
        SDL_DestroyRenderer(soft);
        // SolidMiddle checks only a border, which proves the inside solid for convex shapes alone.
        bool convex = shape.kind == Shape::Kind::Box || shape.kind == Shape::Kind::Circle;
        if (convex && c.a == 255) entry.solid = SolidMiddle(*surface);
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    }
    SDL_FreeSurface(surface);
    if (!entry.texture) return false;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    entry.origin = origin;
    entry.extent = extent;
    // Counted only once the texture exists; EndFrame subtracts the same width * height * 4.
    bytes_ += bytes;
    return true;
}

void ShapeCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        std::uint64_t unused = frame_ - entry.lastFrame;
        if (unused >= (entry.texture ? kKeptFrames : kSeenFrames)) {
            if (entry.texture) {
                SDL_DestroyTexture(entry.texture);
                bytes_ -= static_cast<size_t>(entry.extent.x) * static_cast<size_t>(entry.extent.y) * 4;
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(sheets_, [&](const Sheet& sheet) {
        if (frame_ - sheet.lastFrame < kKeptFrames) return false;
        SDL_DestroyTexture(sheet.texture);
        return true;
    });
    // Reset and counted up last, since the ages above are measured against the frame just drawn.
    picturedThisFrame_ = 0;
    ++frame_;
}

size_t ShapeCache::PictureBudget() const {
    int w = 0, h = 0;
    // Without a known output size there is no limit; otherwise the allowance grows with the
    // output's area, 921600 pixels times the factor at 1280 by 720.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return SIZE_MAX;
    return static_cast<size_t>(kPicturedPerFrame * std::max(w, 1) * std::max(h, 1));
}

}  // namespace kippo::platform
