#pragma once

#include <SDL.h>

#include <cstring>
#include <glm/glm.hpp>

namespace kippo::testing {

// The RGBA bytes of one pixel of a surface of any format (offscreen frames, loaded PNGs).
inline glm::ivec4 PixelAt(const SDL_Surface* surface, int x, int y) {
    const int bytes = surface->format->BytesPerPixel;
    const auto* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
    Uint32 value = 0;
    std::memcpy(&value, at, static_cast<size_t>(bytes));  // little-endian: the low bytes
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

}  // namespace kippo::testing
