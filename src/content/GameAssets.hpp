#pragma once

#include <filesystem>

namespace kippo::content {

// The folder of the game's own files (the level maps and their solutions): share/kipporoll/
// beside an installed binary, else the checkout's assets/ it was built from.
class GameAssets {
public:
    static const std::filesystem::path& Folder();
};

}  // namespace kippo::content
