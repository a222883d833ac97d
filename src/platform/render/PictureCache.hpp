#pragma once

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>

namespace kippo::platform {

class Picture;
class TextCache;

// The textures of the pictures drawn on one SDL renderer (textures belong to the renderer that
// made them). A picture is drawn into its texture once, at the scale the screen shows it, and
// again only when that scale changes (a resize, a zoom): so a background costs one copy a frame
// instead of all its shapes. While a zoom changes the scale every frame the texture is redrawn
// at most every kRedrawFrames frames and stretched in between. Pictures not drawn for a while
// are dropped.
class PictureCache {
public:
    static constexpr std::int64_t kKeepFrames = 120;
    static constexpr std::int64_t kRedrawFrames = 10;

    PictureCache(SDL_Renderer* renderer, TextCache& text);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture of `picture` at `pixelsPerUnit`, drawn now if needed; null when the renderer
    // cannot make one. `antialias` smooths the parts' edges as the painter would.
    SDL_Texture* Get(const Picture& picture, float pixelsPerUnit, bool antialias);
    void EndFrame();
    // Textures drawn since the cache was made: what a test of the caching counts.
    int redraws() const { return redraws_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        float pixelsPerUnit = 0;
        std::int64_t drawnFrame = 0;
        std::int64_t lastUsed = 0;
    };
    bool Redraw(const Picture& picture, Entry& entry, float pixelsPerUnit, bool antialias);

    SDL_Renderer* renderer_;
    TextCache& text_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::int64_t frame_ = 0;
    int redraws_ = 0;
};

}  // namespace kippo::platform
