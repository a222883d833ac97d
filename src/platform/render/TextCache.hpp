#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace kippo::platform {

struct FontLibrary;

struct TextStyle {
    int pixelSize = 24;
    bool bold = false;
    int wrapWidth = 0;  // pixels; 0 breaks lines only at line breaks
    enum class Align { Left, Center, Right };
    Align align = Align::Center;  // of the lines of a text of several lines
};

// Fonts and rendered strings for one SDL renderer (textures belong to the renderer that made
// them). Strings are rendered white once and coloured when drawn, so a label that changes colour
// costs nothing; strings not drawn for a while are dropped, so counting labels do not pile up.
class TextCache {
public:
    static constexpr const char* kRegularFont = "DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "DejaVuSans-Bold.ttf";

    // The --font file replaces both faces; bold text then uses the font's bold style.
    static void SetFontFile(std::string path);
    // Where a face is looked for: the fonts folders of the system's data folders, as Debian,
    // Fedora and Arch lay out DejaVu. The first that is there; else Debian's path, for the message.
    static std::string FindFont(bool bold);

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Text {
        SDL_Texture* texture = nullptr;
        glm::ivec2 size{0};
        std::int64_t lastUsed = 0;
    };
    // Null for empty text, or when the font cannot be opened (logged once).
    const Text* Get(const std::string& text, const TextStyle& style);
    // Ends a drawn frame; drops strings unused for kKeepFrames frames.
    void EndFrame();

    static constexpr std::int64_t kKeepFrames = 180;

private:
    TTF_Font* Font(const TextStyle& style);

    SDL_Renderer* renderer_;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Text> strings_;
    std::int64_t frame_ = 0;
    bool fontFailed_ = false;
    const FontLibrary* ttf_ = nullptr;  // SDL_ttf; null when it cannot be opened (no text then)
};

}  // namespace kippo::platform
