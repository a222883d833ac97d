#pragma once

#include <SDL_image.h>

#include <string>

namespace kippo::platform {

// The function of SDL_image that writes screenshots, from the library opened at the first
// screenshot: most runs never take one. Named as in the library.
struct ImageLibrary {
    decltype(&::IMG_SavePNG) IMG_SavePNG = nullptr;

    // Opens the library at the first call; null, with the reason in `error`, when it cannot be.
    static const ImageLibrary* Load(std::string& error);
};

}  // namespace kippo::platform
