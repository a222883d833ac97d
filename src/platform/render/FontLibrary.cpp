/*
 * Fills the table of SDL_ttf function pointers from a shared library opened at run time.
 */
#include "platform/render/FontLibrary.hpp"

#include "platform/device/SharedLibrary.hpp"

namespace kippo::platform {

const FontLibrary* FontLibrary::Load(std::string& error) {
    // Built once, at the first call, and shared by later ones.
    static SharedLibrary library(KIPPO_SDL2_TTF_FILE);
    return library.Functions<FontLibrary>(error, [](SharedLibrary& opened, FontLibrary& f) {
        // A function added to the struct needs its line here too, or its pointer stays null.
        KIPPO_BIND_FUNCTION(opened, f, TTF_Init);
        KIPPO_BIND_FUNCTION(opened, f, TTF_Quit);
        KIPPO_BIND_FUNCTION(opened, f, TTF_OpenFont);
        KIPPO_BIND_FUNCTION(opened, f, TTF_CloseFont);
        KIPPO_BIND_FUNCTION(opened, f, TTF_SetFontStyle);
        KIPPO_BIND_FUNCTION(opened, f, TTF_SetFontWrappedAlign);
        KIPPO_BIND_FUNCTION(opened, f, TTF_RenderUTF8_Blended);
        KIPPO_BIND_FUNCTION(opened, f, TTF_RenderUTF8_Blended_Wrapped);
    });
}

}  // namespace kippo::platform
