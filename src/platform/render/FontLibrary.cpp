#include "platform/render/FontLibrary.hpp"

#include "platform/device/SharedLibrary.hpp"

namespace kippo::platform {

const FontLibrary* FontLibrary::Load(std::string& error) {
    static SharedLibrary library(KIPPO_SDL2_TTF_FILE);
    if (!library.Open(error)) return nullptr;
    static const FontLibrary functions = [] {
        FontLibrary f;
        KIPPO_BIND_FUNCTION(library, f, TTF_Init);
        KIPPO_BIND_FUNCTION(library, f, TTF_Quit);
        KIPPO_BIND_FUNCTION(library, f, TTF_OpenFont);
        KIPPO_BIND_FUNCTION(library, f, TTF_CloseFont);
        KIPPO_BIND_FUNCTION(library, f, TTF_SetFontStyle);
        KIPPO_BIND_FUNCTION(library, f, TTF_SetFontWrappedAlign);
        KIPPO_BIND_FUNCTION(library, f, TTF_RenderUTF8_Blended);
        KIPPO_BIND_FUNCTION(library, f, TTF_RenderUTF8_Blended_Wrapped);
        return f;
    }();
    return library.Open(error) ? &functions : nullptr;
}

}  // namespace kippo::platform
