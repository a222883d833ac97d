#pragma once

#include <SDL.h>

#include <algorithm>
#include <glm/glm.hpp>

namespace kippo::platform {

// Colours are RGBA with each channel 0..1 (glm::vec4); these convert to and from 8-bit values.
struct Color {
    static constexpr glm::vec4 kWhite{1, 1, 1, 1};
    static constexpr glm::vec4 kBlack{0, 0, 0, 1};

    static glm::vec4 FromBytes(int r, int g, int b, int a = 255) {
        return glm::vec4(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)) /
               255.0f;
    }
    static Uint8 Byte(float channel) { return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }
    static SDL_Color ToSdl(const glm::vec4& c) { return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
};

}  // namespace kippo::platform
