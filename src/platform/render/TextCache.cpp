/*
 * Turns strings into white textures and keeps them between frames. Get looks a string up by a key
 * made of the text and its style; on a miss it takes a font from Font, renders a surface and
 * uploads it, and on a hit it stamps the entry with the current frame. EndFrame advances that
 * frame count and drops entries whose stamp is too old, so it has to run once per drawn frame.
 * Fonts stay open until the cache is destroyed.
 */
#include "platform/render/TextCache.hpp"

#include <algorithm>

#include "platform/device/InstallLayout.hpp"
#include "platform/render/FontLibrary.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::platform {
namespace {

// One path for the whole process, shared by all caches. A cache reads it when it opens a font, so
// a later change leaves fonts already open as they are.
std::string& FontOverride() {
    static std::string path;
    return path;
}

}  // namespace

void TextCache::SetFontFile(std::string path) {
    FontOverride() = std::move(path);
}

std::string TextCache::FindFont(bool bold) {
    const char* face = bold ? kBoldFont : kRegularFont;
    std::vector<std::filesystem::path> candidates;
    for (const std::filesystem::path& data : InstallLayout::SystemDataFolders()) {
        for (const char* folder : {"fonts/truetype/dejavu", "fonts/dejavu-sans-fonts", "fonts/TTF", "fonts/dejavu"})
            candidates.push_back(data / folder / face);
    }
    std::filesystem::path found = InstallLayout::FirstFile(candidates);
    return found.empty() ? std::string("/usr/share/fonts/truetype/dejavu/") + face : found.string();
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    std::string error;
    ttf_ = FontLibrary::Load(error);
    if (!ttf_) {
        Log::Error("text cannot be drawn: " + error);
        fontFailed_ = true;
        return;
    }
    // SDL_ttf counts its users, so every cache pairs one TTF_Init with one TTF_Quit.
    if (ttf_->TTF_Init() != 0) Log::Error(std::string("text cannot be drawn: ") + SDL_GetError());
}

TextCache::~TextCache() {
    for (auto& [key, text] : strings_) SDL_DestroyTexture(text.texture);
    if (!ttf_) return;
    // Fonts must be closed before TTF_Quit; a null entry records a failed open.
    for (auto& [key, font] : fonts_) {
        if (font) ttf_->TTF_CloseFont(font);
    }
    ttf_->TTF_Quit();
}

TTF_Font* TextCache::Font(const TextStyle& style) {
    // Sizes beyond the limits share the nearest font: 1000 pixels opens at 400.
    int size = std::clamp(style.pixelSize, 4, 400);
    auto key = std::make_pair(style.bold, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string& override = FontOverride();
    std::string file = !override.empty() ? override : FindFont(style.bold);
    TTF_Font* font = fontFailed_ ? nullptr : ttf_->TTF_OpenFont(file.c_str(), size);
    if (!font && !fontFailed_) {
        Log::Error("text cannot be drawn: the font \"" + file + "\" cannot be opened (" + SDL_GetError() + ")");
        fontFailed_ = true;
    }
    if (font && !override.empty() && style.bold) ttf_->TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // Null is stored too, so a size that failed is not tried again.
    fonts_[key] = font;
    return font;
}

const TextCache::Text* TextCache::Get(const std::string& text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    std::string key = text;
    // The zero byte keeps the text apart from the style. "Go" at 24 pixels, regular, unwrapped and
    // centred becomes "Go", the zero byte and "24r01".
    key.push_back('\0');
    key += std::to_string(style.pixelSize) + (style.bold ? "b" : "r") + std::to_string(style.wrapWidth) +
           std::to_string(static_cast<int>(style.align));
    if (auto it = strings_.find(key); it != strings_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(style);
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    bool lines = style.wrapWidth > 0 || text.find('\n') != std::string::npos;
    SDL_Surface* surface = nullptr;
    if (lines) {
        // The alignment is a state of the font, which several styles may share, so it is set
        // before each wrapped rendering.
        ttf_->TTF_SetFontWrappedAlign(font, static_cast<int>(style.align));
        surface = ttf_->TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                       static_cast<Uint32>(std::max(0, style.wrapWidth)));
    } else {
        surface = ttf_->TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    glm::ivec2 size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    auto [it, added] = strings_.emplace(std::move(key), Text{texture, size, frame_});
    return &it->second;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = strings_.begin(); it != strings_.end();) {
        // A string last used in frame 10 goes when the count reaches 191, the first difference
        // above 180.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = strings_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kippo::platform
