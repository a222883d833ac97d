#include "platform/render/ImageLibrary.hpp"

#include "platform/device/SharedLibrary.hpp"

namespace kippo::platform {

const ImageLibrary* ImageLibrary::Load(std::string& error) {
    static SharedLibrary library(KIPPO_SDL2_IMAGE_FILE);
    if (!library.Open(error)) return nullptr;
    static const ImageLibrary functions = [] {
        ImageLibrary f;
        KIPPO_BIND_FUNCTION(library, f, IMG_SavePNG);
        return f;
    }();
    return library.Open(error) ? &functions : nullptr;
}

}  // namespace kippo::platform
