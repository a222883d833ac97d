#pragma once

#include <string>
#include <string_view>

namespace kippo::platform {

// UTF-8 text checks. Strings in the engine and the game are UTF-8 bytes in std::string.
class Utf8 {
public:
    // True for well-formed UTF-8: no stray continuation bytes, no overlong forms, no UTF-16
    // surrogates, nothing above U+10FFFF.
    static bool IsValid(std::string_view bytes);
    // The text with every control character and every byte that is not part of well-formed
    // UTF-8 written as \xNN: safe to put in a message for a terminal or a log.
    static std::string Printable(std::string_view bytes);
};

}  // namespace kippo::platform
