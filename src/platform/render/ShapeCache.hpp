#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "platform/render/Painter.hpp"
#include "platform/render/Shape.hpp"

namespace kippo::platform {

// Pictures of shapes that look the same from frame to frame, for one SDL renderer (textures
// belong to the renderer that made them). A shape drawn with the same points, size, colour and
// on-screen scale and turn is drawn once into a texture, the second time it is met, and copied
// from then on wherever it moves; a shape that spins, grows or fades never repeats and is drawn
// afresh. Pictures not used for a while are dropped, so a resize (a new scale) rebuilds them.
class ShapeCache {
public:
    explicit ShapeCache(SDL_Renderer* renderer);
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // Draws the shape from its picture through `painter`; false when the caller must draw it.
    bool Draw(Painter& painter, const Shape& shape, glm::vec2 size, const glm::mat3& toScreen, glm::vec4 color);
    // Fills a large box (x0, y0, x1, y1 in pixels) with a translucent colour by copying a sheet
    // of it: SDL's software renderer blends a copy at a constant alpha several times faster
    // than a filled rectangle, pixel by pixel (the level-complete screen's dimming is a third
    // of its frame). False when the caller must fill it (a small box, another renderer).
    bool FillTranslucent(glm::vec4 box, SDL_Color color);
    // Drops the pictures unused for a while.
    void EndFrame();

    size_t pictureCount() const;
    size_t pictureBytes() const { return bytes_; }

    static constexpr size_t kMostBytes = 24u << 20;  // all pictures together
    static constexpr int kLargestSide = 2048;         // pixels; larger shapes are drawn each time
    // New pictures a frame may take, in screens' worth of pixels: a new screen's shapes are
    // pictured over a few frames, drawn as they are until then, rather than in one long frame.
    static constexpr double kPicturedPerFrame = 1.0;

private:
    struct Key {
        std::uint64_t hash = 0;
        bool operator==(const Key& other) const { return hash == other.hash; }
    };
    struct KeyHash {
        size_t operator()(const Key& key) const { return static_cast<size_t>(key.hash); }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        glm::ivec2 origin{0};  // of the picture's top-left corner from the shape's own origin
        glm::ivec2 extent{0};
        glm::ivec4 solid{0};   // an opaque box inside the picture (x0, y0, x1, y1), if any
        std::uint64_t lastFrame = 0;
        bool tooLarge = false;
    };

    // Within a convex opaque shape's picture, a large box of solid pixels, or all zero.
    static glm::ivec4 SolidMiddle(const SDL_Surface& picture);
    bool Paint(Painter& painter, const Shape& shape, glm::vec2 size, const glm::mat3& linear, glm::vec4 color,
               Entry& entry);

    // A sheet of one opaque colour, copied at the fill's alpha.
    struct Sheet {
        SDL_Texture* texture = nullptr;
        glm::ivec2 size{0};
        Uint32 rgb = 0;
        std::uint64_t lastFrame = 0;
    };
    static constexpr int kSheetArea = 256 * 256;  // pixels; smaller fills are blended in place
    static constexpr size_t kMostSheets = 4;

    SDL_Renderer* renderer_;
    bool software_ = false;     // sheets pay off only where SDL blends on the processor
    std::vector<Sheet> sheets_;
    Painter::Buffers buffers_;  // for drawing pictures
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::uint64_t frame_ = 1;
    size_t bytes_ = 0;
    size_t picturedThisFrame_ = 0;  // pixels
    size_t PictureBudget() const;   // pixels a frame, from the renderer's size
};

}  // namespace kippo::platform
