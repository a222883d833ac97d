#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::testing {

// FNV-1a over exact bits: two runs hash alike only if every value fed in is the same to the last
// bit, which is what a determinism check needs (no tolerance, no rounding).
struct BitHash {
    std::uint64_t value = 1469598103934665603ull;

    void Add(std::uint64_t word) {
        for (int i = 0; i < 8; ++i) {
            value ^= (word >> (8 * i)) & 0xff;
            value *= 1099511628211ull;
        }
    }
    void Add(float f) { Add(std::uint64_t(std::bit_cast<std::uint32_t>(f))); }
    void Add(std::string_view text) {
        for (char c : text) Add(std::uint64_t(std::uint8_t(c)));
    }
    // A body by its object's name, its pose and its velocity.
    void Add(const platform::Rigidbody2D& body) {
        Add(body.gameObject().name());
        for (float f : {body.position().x, body.position().y, body.rotation(), body.velocity().x, body.velocity().y,
                        body.angularVelocity()})
            Add(f);
    }
};

}  // namespace kippo::testing
