/*
 * Opens a library through SDL once and remembers the first failure, whether in opening it or in
 * finding a function.
 */
#include "platform/device/SharedLibrary.hpp"

#include <SDL.h>

namespace kippo::platform {

bool SharedLibrary::Open(std::string& error) {
    if (!tried_) {
        tried_ = true;
        handle_ = SDL_LoadObject(fileName_.c_str());
        if (!handle_) failure_ = "\"" + fileName_ + "\" cannot be opened (" + SDL_GetError() + ")";
    }
    if (!failure_.empty()) error = failure_;
    return failure_.empty();
}

void* SharedLibrary::Find(const char* name) {
    if (!handle_) return nullptr;
    void* function = SDL_LoadFunction(handle_, name);
    // Only the first missing name is kept; from then on Open returns false, though the library
    // stays loaded.
    if (!function && failure_.empty()) failure_ = "\"" + fileName_ + "\" has no " + name;
    return function;
}

}  // namespace kippo::platform
