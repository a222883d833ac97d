#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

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
};

}  // namespace kippo::testing
