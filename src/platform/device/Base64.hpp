#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kippo::platform {

// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks) over OpenSSL.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Refuses anything that is not exactly that form: other characters, white space, line
    // breaks, a length that is not a multiple of 4, or '=' anywhere but the last two places.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace kippo::platform
