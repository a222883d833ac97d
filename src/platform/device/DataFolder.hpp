#pragma once

#include <string>

namespace kippo::platform {

// The persistent data folder of the player (save file, screenshots).
class DataFolder {
public:
    // Uses `path`, creating it if missing; false (and a log line) when it cannot be made.
    static bool Set(const std::string& path);
    // The folder set, else the user's data folder from SDL (made on first use), else ".".
    static const std::string& Path();
    // Path() joined with a file name.
    static std::string File(const std::string& name);
};

}  // namespace kippo::platform
