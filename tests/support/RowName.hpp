#pragma once

#include <cctype>
#include <string>

namespace kippo::testing {

// Names a table row for GoogleTest from its description: "ping-pong comes back" -> ping_pong_comes_back.
inline std::string RowName(const char* what) {
    std::string name = what;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

}  // namespace kippo::testing
