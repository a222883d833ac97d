/*
 * Walks a byte string one UTF-8 sequence at a time. SequenceLength judges the bytes at one
 * position; IsValid stops at the first 0, while Printable escapes that byte and goes on.
 */
#include "platform/device/Utf8.hpp"

#include <cstdio>

namespace kippo::platform {
namespace {

// The length of the well-formed sequence that starts at `i`, or 0 when none does.
size_t SequenceLength(std::string_view bytes, size_t i) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) return 1;
    size_t length;
    // The allowed range of the second byte narrows for E0, ED, F0 and F4 (Unicode table 3-7).
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 would be an overlong form, and ED A0 80 a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // `i` is below the size, so this subtraction cannot wrap.
    if (bytes.size() - i < length) return 0;
    auto second = static_cast<unsigned char>(bytes[i + 1]);
    if (second < low || second > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        auto next = static_cast<unsigned char>(bytes[i + k]);
        if (next < 0x80 || next > 0xBF) return 0;
    }
    return length;
}

}  // namespace

bool Utf8::IsValid(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        size_t length = SequenceLength(bytes, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string Utf8::Printable(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        size_t length = SequenceLength(bytes, i);
        auto byte = static_cast<unsigned char>(bytes[i]);
        if (length == 0 || byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
            // Steps over one byte only, so that the rest is judged afresh: E2 82 41 comes out as
            // \xE2\x82A.
            ++i;
            continue;
        }
        out.append(bytes.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace kippo::platform
