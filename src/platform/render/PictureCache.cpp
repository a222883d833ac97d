#include "platform/render/PictureCache.hpp"

#include <cmath>

#include "platform/render/Painter.hpp"
#include "platform/render/Picture.hpp"

namespace kippo::platform {
namespace {

constexpr float kSameScale = 0.002f;  // a share of the scale that no one sees
constexpr int kMaxSide = 8192;        // pixels: beyond this a renderer may refuse the texture

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, TextCache& text) : renderer_(renderer), text_(text) {}

PictureCache::~PictureCache() {
    for (auto& [id, entry] : entries_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* PictureCache::Get(const Picture& picture, float pixelsPerUnit, bool antialias) {
    Entry& entry = entries_[picture.id()];
    entry.lastUsed = frame_;
    bool sameScale = entry.texture && std::abs(entry.pixelsPerUnit - pixelsPerUnit) <= kSameScale * pixelsPerUnit;
    bool mayRedraw = !entry.texture || frame_ - entry.drawnFrame >= kRedrawFrames;
    if (!sameScale && mayRedraw && !Redraw(picture, entry, pixelsPerUnit, antialias)) return nullptr;
    return entry.texture;
}

bool PictureCache::Redraw(const Picture& picture, Entry& entry, float pixelsPerUnit, bool antialias) {
    glm::vec4 b = picture.textureBounds();
    // One pixel of margin all round, so smoothed edges are not cut.
    float scale = pixelsPerUnit;
    glm::vec2 extent = glm::vec2(b.z - b.x, b.w - b.y) * scale + 2.0f;
    if (extent.x > kMaxSide || extent.y > kMaxSide) scale *= kMaxSide / std::max(extent.x, extent.y);
    int w = std::max(1, static_cast<int>(std::ceil((b.z - b.x) * scale + 2)));
    int h = std::max(1, static_cast<int>(std::ceil((b.w - b.y) * scale + 2)));
    int oldW = 0, oldH = 0;
    if (entry.texture) SDL_QueryTexture(entry.texture, nullptr, nullptr, &oldW, &oldH);
    if (!entry.texture || oldW != w || oldH != h) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!entry.texture) return false;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, entry.texture) != 0) return false;
    {
        Painter painter(renderer_, text_, glm::vec2(w, h));
        painter.antialias = antialias;
        painter.SetClip(std::nullopt);
        // Clear to the first part's colour, see-through: smoothed edges then fade into their own
        // colour instead of into black.
        glm::vec4 clear = picture.parts().empty() ? glm::vec4(0) : picture.parts().front().color;
        painter.Clear({clear.r, clear.g, clear.b, 0});
        // Local units (y up) to texture pixels (y down), the top-left corner one pixel in.
        glm::mat3 toTexture(glm::vec3(scale, 0, 0), glm::vec3(0, -scale, 0),
                            glm::vec3(1 - b.x * scale, 1 + b.w * scale, 1));
        for (const PicturePart& part : picture.parts()) {
            glm::mat3 m = toTexture;
            m[2] = toTexture * glm::vec3(part.offset, 1);
            painter.DrawShape(part.shape, part.size, m, part.color);
        }
    }
    SDL_SetRenderTarget(renderer_, previous);
    entry.pixelsPerUnit = pixelsPerUnit;
    entry.drawnFrame = frame_;
    ++redraws_;
    return true;
}

void PictureCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kippo::platform
