#pragma once

#include <SDL_ttf.h>

#include <string>

namespace kippo::platform {

// The functions of SDL_ttf that the text cache calls, from the library opened when the first
// text cache is made (a headless run makes one only for a screenshot). Named as in the library.
struct FontLibrary {
    decltype(&::TTF_Init) TTF_Init = nullptr;
    decltype(&::TTF_Quit) TTF_Quit = nullptr;
    decltype(&::TTF_OpenFont) TTF_OpenFont = nullptr;
    decltype(&::TTF_CloseFont) TTF_CloseFont = nullptr;
    decltype(&::TTF_SetFontStyle) TTF_SetFontStyle = nullptr;
    decltype(&::TTF_SetFontWrappedAlign) TTF_SetFontWrappedAlign = nullptr;
    decltype(&::TTF_RenderUTF8_Blended) TTF_RenderUTF8_Blended = nullptr;
    decltype(&::TTF_RenderUTF8_Blended_Wrapped) TTF_RenderUTF8_Blended_Wrapped = nullptr;

    // Opens the library at the first call; null, with the reason in `error`, when it cannot be.
    static const FontLibrary* Load(std::string& error);
};

}  // namespace kippo::platform
