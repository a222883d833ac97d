/*
 * Fills the one-entry SDL_image table from a shared library object that is built once and shared
 * by later calls.
 */
#include "platform/render/ImageLibrary.hpp"

#include "platform/device/SharedLibrary.hpp"

namespace kippo::platform {

const ImageLibrary* ImageLibrary::Load(std::string& error) {
    static SharedLibrary library(KIPPO_SDL2_IMAGE_FILE);
    return library.Functions<ImageLibrary>(
        error, [](SharedLibrary& opened, ImageLibrary& f) { KIPPO_BIND_FUNCTION(opened, f, IMG_SavePNG); });
}

}  // namespace kippo::platform
